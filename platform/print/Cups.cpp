// The system's print service through libcups: queues from cupsGetDests2, what a queue offers from its
// destination info (the server derives "media" and "media-source" from the queue's PPD or asks the
// printer), and the job through cupsPrintFile2 with the chosen "media" and "media-source".
#include "platform/print/Drucker.h"

#include <cups/cups.h>

#include <QFile>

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

struct Info {
    cups_dinfo_t* info;
    explicit Info(cups_dest_t* ziel) : info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, ziel)) {}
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
        Info info(ziel);
        if (!info.info)
            throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt,
                                drucker + QStringLiteral(": ") + Letzter_Fehler());
        TDrucker_Angaben a;
        // the "media" keywords the queue supports (no custom size ranges), shown by their localised
        // name, else by the PPD's name of the size ("A4", "Letter"), else as they are
        if (ipp_attribute_t* formate = cupsFindDestSupported(CUPS_HTTP_DEFAULT, ziel, info.info, "media"))
            for (int i = 0; i < ippGetCount(formate); ++i) {
                const char* s = ippGetString(formate, i, nullptr);
                if (!s || !*s || !strncmp(s, "custom_min_", 11) || !strncmp(s, "custom_max_", 11))
                    continue;
                QString text =
                    QString::fromUtf8(cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, ziel, info.info, "media", s));
                if (text.isEmpty() || text == QLatin1String(s)) {
                    const pwg_media_t* m = pwgMediaForPWG(s);
                    text = m && m->ppd ? QString::fromUtf8(m->ppd) : QString::fromUtf8(s);
                }
                a.Formate.push_back({QString::fromUtf8(s), text});
            }
        if (ipp_attribute_t* f = cupsFindDestDefault(CUPS_HTTP_DEFAULT, ziel, info.info, "media"))
            if (const char* s = ippGetString(f, 0, nullptr))
                a.Standard_Format = QString::fromUtf8(s);
        if (ipp_attribute_t* quellen =
                cupsFindDestSupported(CUPS_HTTP_DEFAULT, ziel, info.info, "media-source"))
            for (int i = 0; i < ippGetCount(quellen); ++i) {
                const char* s = ippGetString(quellen, i, nullptr);
                if (!s)
                    continue;
                const char* text =
                    cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, ziel, info.info, "media-source", s);
                a.Zufuhren.push_back(
                    {QString::fromUtf8(s), text ? QString::fromUtf8(text) : QString::fromUtf8(s)});
            }
        if (ipp_attribute_t* q = cupsFindDestDefault(CUPS_HTTP_DEFAULT, ziel, info.info, "media-source"))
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
