// The system's print service through libcups: queues from cupsGetDests2, what a queue offers from its
// destination info (the server derives "media" and "media-source" from the queue's PPD or asks the
// printer), and the job through cupsPrintFile2 with the chosen "media" and "media-source".
//
// Names shown: for a PPD-based queue the PPD's own names of its sizes and bins in the user's language;
// otherwise the names CUPS localises for the keyword, else the size's common name ("A4"), else the
// keyword. The default bin of a PPD-based queue is the PPD's, as the server states none for it.
#include "platform/print/Drucker.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace Druck {

namespace {

struct Ziele {
    cups_dest_t* liste = nullptr;
    int anzahl = 0;
    Ziele() { anzahl = cupsGetDests2(CUPS_HTTP_DEFAULT, &liste); }
    ~Ziele() { cupsFreeDests(anzahl, liste); }
    Ziele(const Ziele&) = delete;
    Ziele& operator=(const Ziele&) = delete;

    cups_dest_t* Finden(const QString& name) const {
        const QByteArray n = name.toUtf8();
        return cupsGetDest(n.constData(), nullptr, anzahl, liste);
    }
};

// A connection to the local print service; CUPS_HTTP_DEFAULT when none can be opened.
struct Verbindung {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    Verbindung() = default;
    ~Verbindung() { httpClose(http); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
};

struct Info {
    cups_dinfo_t* info;
    Info(http_t* http, cups_dest_t* ziel) : info(cupsCopyDestInfo(http, ziel)) {}
    ~Info() { cupsFreeDestInfo(info); }
    Info(const Info&) = delete;
    Info& operator=(const Info&) = delete;
};

struct Optionen {
    cups_option_t* liste = nullptr;
    int anzahl = 0;
    void Setzen(const char* name, const QString& wert) {
        if (!wert.isEmpty())
            anzahl = cupsAddOption(name, wert.toUtf8().constData(), anzahl, &liste);
    }
    ~Optionen() { cupsFreeOptions(anzahl, liste); }
};

// The queue's PPD, localised into the user's language, when the queue has one: the names of its paper
// sizes and bins as the PPD gives them, and its default bin. (libcups marks its PPD interface as
// deprecated; for PPD-based queues it is the only source of the default bin and of the PPD's own names.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class Ppd {
public:
    Ppd(http_t* http, const char* drucker) {
        const char* datei = cupsGetPPD2(http, drucker);
        if (!datei)
            return;
        ppd_ = ppdOpenFile(datei);
        unlink(datei);
        if (!ppd_)
            return;
        ppdLocalize(ppd_);
        groesse_ = ppdFindOption(ppd_, "PageSize");
        zufuhr_ = ppdFindOption(ppd_, "InputSlot");
    }
    ~Ppd() {
        if (ppd_)
            ppdClose(ppd_);
    }
    Ppd(const Ppd&) = delete;
    Ppd& operator=(const Ppd&) = delete;

    // The PPD's name of the paper size with this "media" keyword: the size of the same PPD name, else
    // the first of the same dimensions (within a millimetre); empty when none is.
    QString Format_Text(const char* schluessel) const {
        const pwg_media_t* m = pwgMediaForPWG(schluessel);
        if (!groesse_ || !m)
            return {};
        if (m->ppd)
            if (const ppd_choice_t* c = ppdFindChoice(groesse_, m->ppd))
                return Text(c);
        for (int i = 0; i < ppd_->num_sizes; ++i) {
            const ppd_size_t& g = ppd_->sizes[i];
            if (std::abs(int(g.width * 2540 / 72) - m->width) <= 100 &&
                std::abs(int(g.length * 2540 / 72) - m->length) <= 100)
                if (const ppd_choice_t* c = ppdFindChoice(groesse_, g.name))
                    return Text(c);
        }
        return {};
    }
    // The number of bins (InputSlot choices); -1 without them.
    int Zufuhren() const { return zufuhr_ ? zufuhr_->num_choices : -1; }
    QString Zufuhr_Text(int i) const { return Text(&zufuhr_->choices[i]); }
    // The index of the PPD's default bin; -1 when it names none of them.
    int Standard_Zufuhr() const {
        if (zufuhr_)
            for (int i = 0; i < zufuhr_->num_choices; ++i)
                if (!strcmp(zufuhr_->choices[i].choice, zufuhr_->defchoice))
                    return i;
        return -1;
    }

private:
    static QString Text(const ppd_choice_t* c) {
        return QString::fromUtf8(*c->text ? c->text : c->choice).trimmed();
    }
    ppd_file_t* ppd_ = nullptr;
    ppd_option_t* groesse_ = nullptr;
    ppd_option_t* zufuhr_ = nullptr;
};
#pragma GCC diagnostic pop

QString Letzter_Fehler() {
    return QString::fromUtf8(cupsLastErrorString());
}

class Cups final : public TDruckerdienst {
public:
    QStringList Drucker() override {
        Ziele z;
        QStringList namen;
        for (int i = 0; i < z.anzahl; ++i)
            if (!z.liste[i].instance)
                namen << QString::fromUtf8(z.liste[i].name);
        return namen;
    }

    QString Standarddrucker() override {
        Ziele z;
        for (int i = 0; i < z.anzahl; ++i)
            if (z.liste[i].is_default)
                return QString::fromUtf8(z.liste[i].name);
        return {};
    }

    TDrucker_Angaben Angaben(const QString& drucker) override {
        Ziele z;
        cups_dest_t* ziel = z.Finden(drucker);
        if (!ziel)
            throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt, drucker);
        // one connection for the queries: the localising calls need one of their own
        Verbindung v;
        Info info(v.http, ziel);
        if (!info.info)
            throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt,
                                drucker + QStringLiteral(": ") + Letzter_Fehler());
        const Ppd ppd(v.http, ziel->name);
        const auto lokal = [&](const char* option, const char* wert) {
            const char* t = cupsLocalizeDestValue(v.http, ziel, info.info, option, wert);
            return t && strcmp(t, wert) ? QString::fromUtf8(t) : QString();
        };
        TDrucker_Angaben a;
        // the "media" keywords the queue supports (no custom size ranges)
        if (ipp_attribute_t* formate = cupsFindDestSupported(v.http, ziel, info.info, "media"))
            for (int i = 0; i < ippGetCount(formate); ++i) {
                const char* s = ippGetString(formate, i, nullptr);
                if (!s || !*s || !strncmp(s, "custom_min_", 11) || !strncmp(s, "custom_max_", 11))
                    continue;
                QString text = ppd.Format_Text(s);
                if (text.isEmpty())
                    text = lokal("media", s);
                if (text.isEmpty()) {
                    const pwg_media_t* m = pwgMediaForPWG(s);
                    text = m && m->ppd ? QString::fromUtf8(m->ppd) : QString::fromUtf8(s);
                }
                a.Formate.push_back({QString::fromUtf8(s), text});
            }
        if (ipp_attribute_t* f = cupsFindDestDefault(v.http, ziel, info.info, "media"))
            if (const char* s = ippGetString(f, 0, nullptr))
                a.Standard_Format = QString::fromUtf8(s);
        // the bins: the server lists one "media-source" for each of the PPD's InputSlot choices, in their
        // order, and states no default for them; the PPD's default is the queue's
        if (ipp_attribute_t* quellen = cupsFindDestSupported(v.http, ziel, info.info, "media-source")) {
            const int n = ippGetCount(quellen);
            const bool wie_ppd = ppd.Zufuhren() == n;
            for (int i = 0; i < n; ++i) {
                const char* s = ippGetString(quellen, i, nullptr);
                if (!s)
                    continue;
                QString text = wie_ppd ? ppd.Zufuhr_Text(i) : QString();
                if (text.isEmpty())
                    text = lokal("media-source", s);
                if (text.isEmpty())
                    text = QString::fromUtf8(s);
                a.Zufuhren.push_back({QString::fromUtf8(s), text});
                if (wie_ppd && i == ppd.Standard_Zufuhr())
                    a.Standard_Zufuhr = QString::fromUtf8(s);
            }
        }
        if (ipp_attribute_t* q = cupsFindDestDefault(v.http, ziel, info.info, "media-source"))
            if (const char* s = ippGetString(q, 0, nullptr))
                a.Standard_Zufuhr = QString::fromUtf8(s);
        return a;
    }

    int Drucken(const QString& drucker, const QString& pdf_datei, const QString& titel,
                const TAuftrag_Optionen& optionen) override {
        if (drucker.isEmpty())
            throw EDruck_Fehler(EDruck_Fehler::Kein_Drucker, QString());
        {
            Ziele z;
            if (!z.Finden(drucker))
                throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt, drucker);
        }
        Optionen o;
        o.Setzen("media", optionen.Format);
        o.Setzen("media-source", optionen.Zufuhr);
        const QByteArray name = drucker.toUtf8();
        const QByteArray datei = QFile::encodeName(pdf_datei);
        const QByteArray t = titel.toUtf8();
        const int auftrag = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), datei.constData(),
                                           t.constData(), o.anzahl, o.liste);
        if (auftrag > 0)
            return auftrag;
        const QString details = drucker + QStringLiteral(": ") + Letzter_Fehler();
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt, details);
        throw EDruck_Fehler(EDruck_Fehler::Abgelehnt, details);
    }
};

} // namespace

std::shared_ptr<TDruckerdienst> Cups_Dienst() {
    return std::make_shared<Cups>();
}

} // namespace Druck
