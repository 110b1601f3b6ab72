#include "store/core/Fehler.h"

#include "basis/core/Sprache.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace Datenbank {
namespace {

QString T(const QString& schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("FEHLER"), schluessel);
}

QString Meldung(const QString& text, const QString& pfad, const QString& grund) {
    QString m = text;
    m += QStringLiteral("\r\n") + QDir::toNativeSeparators(pfad);
    if (!grund.isEmpty())
        m += QStringLiteral("\r\n") + grund;
    return m;
}

} // namespace

QString Grundtext(EFormat::Art art) {
    switch (art) {
    case EFormat::Datenbank_ohne_Datensatz:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"),
                                   QStringLiteral("Grund_Datenbank_ohne_Datensatz"));
    case EFormat::Datenbank_endet_im_Datensatz:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"),
                                   QStringLiteral("Grund_Datenbank_endet_im_Datensatz"));
    case EFormat::Anzahl_unmoeglich:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Anzahl_unmoeglich"));
    case EFormat::Werte_fehlen:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Werte_fehlen"));
    case EFormat::Aufnahme_Kopf:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Aufnahme_Kopf"));
    case EFormat::SpO2_Kopf:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_SpO2_Kopf"));
    case EFormat::Befund:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Befund"));
    }
    return QString();
}

QString Grundtext(int fehler) {
    switch (fehler) {
    case 0:
        return QString();
    case ENOSPC:
    case EDQUOT:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Platte_voll"));
    case EACCES:
    case EPERM:
    case EROFS:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Keine_Berechtigung"));
    case ENOENT:
    case ENOTDIR:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Nicht_vorhanden"));
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_In_Benutzung"));
    case EEXIST:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Name_vergeben"));
    case EIO:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Ein_Ausgabe"));
    default:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Systemfehler")) +
               QChar(' ') + QString::number(fehler);
    }
}

EDatei_Fehler EDatei_Fehler::Lesen(const QString& pfad, int fehler) {
    return EDatei_Fehler(Meldung(T(QStringLiteral("Datei_nicht_lesbar")), pfad, Grundtext(fehler)));
}

EDatei_Fehler EDatei_Fehler::Schreiben(const QString& pfad, int fehler) {
    return EDatei_Fehler(Meldung(T(QStringLiteral("Datei_nicht_schreibbar")), pfad, Grundtext(fehler)));
}

EDatei_Fehler EDatei_Fehler::Kein_Datensatz(const QString& pfad) {
    return EDatei_Fehler(
        Meldung(T(QStringLiteral("Datei_nicht_schreibbar")), pfad,
                Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Grund_Kein_Datensatz"))));
}

EDatei_Beschaedigt EDatei_Beschaedigt::Neu(const QString& pfad, const EFormat& grund) {
    return EDatei_Beschaedigt(
        Meldung(T(QStringLiteral("Datei_beschaedigt")), pfad, Grundtext(grund.Grund())));
}

EDatenbank_Gesperrt EDatenbank_Gesperrt::Neu(const QString& pfad, bool schreiben) {
    return EDatenbank_Gesperrt(Meldung(
        schreiben ? Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Datenbank_gesperrt"))
                  : Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Datenbank_gesperrt_Lesen")),
        pfad, QString()));
}

bool Nur_Schreibweise(const Definition::Patient_Satz& anderer, const QString& id) {
    return anderer.ID.Getrimmt().toCaseFolded() == id.trimmed().toCaseFolded();
}

QString Patient_Genannt(const QString& name, const QString& vorname, const QString& id) {
    return name.trimmed() + QStringLiteral(", ") + vorname.trimmed() + QStringLiteral(" (ID ") + id.trimmed() +
           QStringLiteral(")");
}

QString Patient_Genannt(const Definition::Patient_Satz& patient) {
    return Patient_Genannt(patient.Name.Getrimmt(), patient.Vorname.Getrimmt(), patient.ID.Getrimmt());
}

EPraefix_Belegt EPraefix_Belegt::Neu(const Definition::Patient_Satz& anderer, const QString& id) {
    return EPraefix_Belegt(
        (Nur_Schreibweise(anderer, id) ? T(QStringLiteral("Praefix_belegt_Gross_Klein"))
                                       : T(QStringLiteral("Praefix_belegt"))) +
            QStringLiteral("\r\n") + Patient_Genannt(anderer) + QStringLiteral("\r\n") +
            Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("EIDExistError2")),
        anderer);
}

EPatient_Geaendert EPatient_Geaendert::Neu(const QString& pfad) {
    (void)pfad;
    return EPatient_Geaendert(T(QStringLiteral("Patient_anderswo_geaendert")));
}

EAufnahme_Ersetzt EAufnahme_Ersetzt::Neu(const QString& pfad) {
    return EAufnahme_Ersetzt(Meldung(T(QStringLiteral("Aufnahme_ersetzt")), pfad, QString()));
}

EDatenbank_Nicht_Verfuegbar EDatenbank_Nicht_Verfuegbar::Neu(Ort_Zustand zustand, const QString& datei) {
    return EDatenbank_Nicht_Verfuegbar(Ort_Meldung(zustand, datei), zustand);
}

EAufnahme_Nicht_Geloescht EAufnahme_Nicht_Geloescht::Neu(const QString& pfad) {
    return EAufnahme_Nicht_Geloescht(
        Sprache::Text_Lesen(QStringLiteral("MELDUNG"),
                            QStringLiteral("Auswertung_kann_nicht_geloescht_werden")) +
            QStringLiteral("\r\n") + QFileInfo(pfad).fileName(),
        pfad);
}

} // namespace Datenbank
