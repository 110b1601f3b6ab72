// The system's print service through libcups: queues from cupsGetDests2, what a queue offers from its
// destination info (the server derives "media" and "media-source" from the queue's PPD or asks the
// printer), and the job through cupsPrintFile2 with the chosen "media" and the bin as the PPD's InputSlot
// choice, or, for a queue without a PPD, both in one "media-col".
//
// Names shown: for a PPD-based queue the PPD's own names of its sizes and bins in the user's language;
// otherwise the names CUPS localises for the keyword, else the size's common name ("A4"), else the
// keyword. The default bin of a PPD-based queue is the PPD's, as the server states none for it.
#include "platform/print/Drucker.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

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
// sizes and bins as the PPD gives them (and the other names they go by), its default bin and the InputSlot
// choice a job names its bin by. (libcups marks its PPD interface as deprecated; for PPD-based queues it is
// the only source of the default bin, of the PPD's own names and of its choices.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class Ppd {
public:
    Ppd(http_t* http, const char* drucker) {
        const char* datei = cupsGetPPD2(http, drucker);
        if (!datei)
            return;
        ppd_ = ppdOpenFile(datei);
        uebersetzungen_ = Uebersetzungen_Lesen(datei);
        unlink(datei);
        if (!ppd_)
            return;
        groesse_ = ppdFindOption(ppd_, "PageSize");
        zufuhr_ = ppdFindOption(ppd_, "InputSlot");
        // the PPD's own names, before they are localised
        for (const ppd_option_t* o : {groesse_, zufuhr_})
            if (o)
                for (int i = 0; i < o->num_choices; ++i)
                    grundnamen_.push_back({&o->choices[i], Text(&o->choices[i])});
        ppdLocalize(ppd_);
    }
    ~Ppd() {
        if (ppd_)
            ppdClose(ppd_);
    }
    Ppd(const Ppd&) = delete;
    Ppd& operator=(const Ppd&) = delete;

    // The PPD's paper size with this "media" keyword: the size of the same PPD name, else the first of the
    // same dimensions (within a millimetre); null when none is.
    const ppd_choice_t* Format(const char* schluessel) const {
        const pwg_media_t* m = pwgMediaForPWG(schluessel);
        if (!groesse_ || !m)
            return nullptr;
        if (m->ppd)
            if (const ppd_choice_t* c = ppdFindChoice(groesse_, m->ppd))
                return c;
        for (int i = 0; i < ppd_->num_sizes; ++i) {
            const ppd_size_t& g = ppd_->sizes[i];
            if (std::abs(int(g.width * 2540 / 72) - m->width) <= 100 &&
                std::abs(int(g.length * 2540 / 72) - m->length) <= 100)
                if (const ppd_choice_t* c = ppdFindChoice(groesse_, g.name))
                    return c;
        }
        return nullptr;
    }
    // The number of bins (InputSlot choices); -1 without them.
    int Zufuhren() const { return zufuhr_ ? zufuhr_->num_choices : -1; }
    const ppd_choice_t* Zufuhr(int i) const { return &zufuhr_->choices[i]; }
    // The bin whose PPD keyword is `wahl`; null when none is.
    const ppd_choice_t* Zufuhr(const QString& wahl) const {
        return zufuhr_ ? ppdFindChoice(zufuhr_, wahl.toUtf8().constData()) : nullptr;
    }
    // The index of the PPD's default bin; -1 when it names none of them.
    int Standard_Zufuhr() const {
        if (zufuhr_)
            for (int i = 0; i < zufuhr_->num_choices; ++i)
                if (!strcmp(zufuhr_->choices[i].choice, zufuhr_->defchoice))
                    return i;
        return -1;
    }

    static QString Text(const ppd_choice_t* c) {
        return QString::fromUtf8(*c->text ? c->text : c->choice).trimmed();
    }
    // The other names of a choice: its keyword, the PPD's own name and its names in every language of the
    // PPD, without the one shown.
    QStringList Andere_Namen(const ppd_choice_t* c) const {
        QStringList namen{QString::fromUtf8(c->choice)};
        for (const auto& [wahl, name] : grundnamen_)
            if (wahl == c)
                namen << name;
        if (const auto u = uebersetzungen_.find({c->option->keyword, c->choice}); u != uebersetzungen_.end())
            namen << u->second;
        namen.removeDuplicates();
        namen.removeAll(Text(c));
        return namen;
    }

private:
    using Uebersetzungen = std::map<std::pair<QByteArray, QByteArray>, QStringList>;
    // The names of the choices in every language of the PPD file, by option and choice keyword, from its
    // lines "*de.InputSlot Upper/Oberes Fach: ..." (libcups keeps those of the user's language only).
    // Their texts are UTF-8, or in the PPD's own encoding, with bytes written as <hex> where needed.
    static Uebersetzungen Uebersetzungen_Lesen(const char* datei) {
        Uebersetzungen u;
        QFile f(QFile::decodeName(datei));
        if (!f.open(QIODevice::ReadOnly))
            return u;
        static const QRegularExpression zeile(QStringLiteral(
            R"(^\*[A-Za-z]{2}(?:_[A-Za-z]{2})?\.(PageSize|InputSlot)[ \t]+([^/:\s]+)/([^:]*):)"));
        while (!f.atEnd()) {
            const QRegularExpressionMatch m = zeile.match(QString::fromLatin1(f.readLine()));
            if (!m.hasMatch())
                continue;
            QByteArray text;
            const QByteArray roh = m.captured(3).toLatin1();
            for (qsizetype i = 0; i < roh.size(); ++i) {
                const qsizetype ende = roh.at(i) == '<' ? roh.indexOf('>', i) : -1;
                if (ende < 0) {
                    text += roh.at(i);
                    continue;
                }
                text += QByteArray::fromHex(roh.mid(i + 1, ende - i - 1));
                i = ende;
            }
            QStringDecoder utf8(QStringDecoder::Utf8);
            QString name = utf8(text);
            if (utf8.hasError())
                name = QString::fromLatin1(text);
            if (!name.trimmed().isEmpty())
                u[{m.captured(1).toLatin1(), m.captured(2).toLatin1()}] << name.trimmed();
        }
        return u;
    }

    ppd_file_t* ppd_ = nullptr;
    ppd_option_t* groesse_ = nullptr;
    ppd_option_t* zufuhr_ = nullptr;
    std::vector<std::pair<const ppd_choice_t*, QString>> grundnamen_;
    Uebersetzungen uebersetzungen_;
};
#pragma GCC diagnostic pop

// A bin as the queue offers it, with the PPD's InputSlot choice for it (empty without a PPD).
struct Zufuhr {
    TWahl Wahl;
    QString Ppd_Wahl;
    bool Standard = false;
};

// The bins: the server lists one "media-source" for each of the PPD's InputSlot choices, in their order,
// and states no default for them; the PPD's default is the queue's.
std::vector<Zufuhr> Zufuhren_Lesen(http_t* http, cups_dest_t* ziel, cups_dinfo_t* info, const Ppd& ppd) {
    std::vector<Zufuhr> zufuhren;
    ipp_attribute_t* quellen = cupsFindDestSupported(http, ziel, info, "media-source");
    if (!quellen)
        return zufuhren;
    const int n = ippGetCount(quellen);
    const bool wie_ppd = ppd.Zufuhren() == n;
    for (int i = 0; i < n; ++i) {
        const char* s = ippGetString(quellen, i, nullptr);
        if (!s)
            continue;
        Zufuhr z;
        z.Wahl.Schluessel = QString::fromUtf8(s);
        if (wie_ppd) {
            const ppd_choice_t* c = ppd.Zufuhr(i);
            z.Wahl.Text = Ppd::Text(c);
            z.Wahl.Andere_Namen = ppd.Andere_Namen(c);
            z.Ppd_Wahl = QString::fromUtf8(c->choice);
            z.Standard = i == ppd.Standard_Zufuhr();
        }
        if (z.Wahl.Text.isEmpty())
            if (const char* t = cupsLocalizeDestValue(http, ziel, info, "media-source", s); t && strcmp(t, s))
                z.Wahl.Text = QString::fromUtf8(t);
        if (z.Wahl.Text.isEmpty())
            z.Wahl.Text = z.Wahl.Schluessel;
        zufuhren.push_back(std::move(z));
    }
    return zufuhren;
}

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
                TWahl w{QString::fromUtf8(s), {}, {}};
                const pwg_media_t* m = pwgMediaForPWG(s);
                if (const ppd_choice_t* c = ppd.Format(s)) {
                    w.Text = Ppd::Text(c);
                    w.Andere_Namen = ppd.Andere_Namen(c);
                }
                if (w.Text.isEmpty())
                    w.Text = lokal("media", s);
                if (w.Text.isEmpty())
                    w.Text = m && m->ppd ? QString::fromUtf8(m->ppd) : w.Schluessel;
                // the size's common name ("A4", "Letter"), as an older setting may hold it
                if (m && m->ppd && w.Text != QLatin1String(m->ppd) && !w.Andere_Namen.contains(m->ppd))
                    w.Andere_Namen << QString::fromUtf8(m->ppd);
                a.Formate.push_back(std::move(w));
            }
        if (ipp_attribute_t* f = cupsFindDestDefault(v.http, ziel, info.info, "media"))
            if (const char* s = ippGetString(f, 0, nullptr))
                a.Standard_Format = QString::fromUtf8(s);
        for (Zufuhr& z : Zufuhren_Lesen(v.http, ziel, info.info, ppd)) {
            if (z.Standard)
                a.Standard_Zufuhr = z.Wahl.Schluessel;
            a.Zufuhren.push_back(std::move(z.Wahl));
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
        Ziele z;
        cups_dest_t* ziel = z.Finden(drucker);
        if (!ziel)
            throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt, drucker);
        Optionen o;
        const QString wahl = optionen.Zufuhr.isEmpty() ? QString() : Ppd_Zufuhr(ziel, optionen.Zufuhr);
        if (optionen.Zufuhr.isEmpty() || !wahl.isEmpty()) {
            o.Setzen("media", optionen.Format);
            o.Setzen("InputSlot", wahl);
        } else {
            // the paper and the bin in one "media-col": its size in hundredths of a millimetre
            QString groesse;
            if (const pwg_media_t* m = pwgMediaForPWG(optionen.Format.toUtf8().constData()))
                groesse = QStringLiteral("media-size={x-dimension=%1 y-dimension=%2} ")
                              .arg(QString::number(m->width), QString::number(m->length));
            else if (!optionen.Format.isEmpty())
                groesse = QStringLiteral("media-size-name=") + optionen.Format + ' ';
            o.Setzen("media-col", '{' + groesse + QStringLiteral("media-source=") + optionen.Zufuhr + '}');
        }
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

private:
    // The InputSlot choice of the queue's PPD for the bin of that "media-source" keyword (or of that PPD
    // keyword); empty when the queue has no PPD or its PPD no such bin.
    static QString Ppd_Zufuhr(cups_dest_t* ziel, const QString& zufuhr) {
        Verbindung v;
        const Ppd ppd(v.http, ziel->name);
        if (ppd.Zufuhren() <= 0)
            return {};
        Info info(v.http, ziel);
        if (info.info)
            for (const Zufuhr& z : Zufuhren_Lesen(v.http, ziel, info.info, ppd))
                if (z.Wahl.Schluessel == zufuhr && !z.Ppd_Wahl.isEmpty())
                    return z.Ppd_Wahl;
        const ppd_choice_t* c = ppd.Zufuhr(zufuhr);
        return c ? QString::fromUtf8(c->choice) : QString();
    }
};

} // namespace

std::shared_ptr<TDruckerdienst> Cups_Dienst() {
    return std::make_shared<Cups>();
}

} // namespace Druck
