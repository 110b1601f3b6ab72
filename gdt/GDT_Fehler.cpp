#include "gdt/GDT_Fehler.h"

#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

using Text::T;

namespace GDT {

QString Mit_Abbruch(const QString& text) {
    return text + QStringLiteral("\r\n") + T("MELDUNG", "Vorgang_wird_abgebrochen");
}

// The language text may hold "%s" where the value goes; it is never used as a format pattern.
QString Mit_Wert(const QString& text, const QString& wert) {
    const qsizetype i = text.indexOf(QLatin1String("%s"));
    if (i < 0)
        return text + QLatin1Char(' ') + wert;
    return text.left(i) + wert + text.mid(i + 2);
}

EUnknown EUnknown::Neu(const QString& satzart) {
    return EUnknown(Mit_Wert(T("FEHLER", "GDT_Unknown_Kennung"), satzart));
}

EFileExist EFileExist::Neu() {
    return EFileExist(Mit_Abbruch(T("FEHLER", "GDT_Datei_Ungelesen")));
}

EMissingKennung EMissingKennung::Neu() {
    return EMissingKennung(Mit_Abbruch(T("FEHLER", "GDT_Missing_Kennung")));
}

EKennung_Zu_Lang EKennung_Zu_Lang::Neu(const QString& kennung) {
    return EKennung_Zu_Lang(Mit_Abbruch(Mit_Wert(T("FEHLER", "GDT_Kennung_zu_lang"), kennung)));
}

ESteuerzeichen ESteuerzeichen::Neu(const QString& feld) {
    return ESteuerzeichen(Mit_Abbruch(Mit_Wert(T("FEHLER", "GDT_Steuerzeichen"), feld)));
}

ESteuerzeichen ESteuerzeichen::Zeilenumbruch(const QString& feld) {
    return ESteuerzeichen(Mit_Abbruch(Mit_Wert(T("FEHLER", "GDT_Zeilenumbruch"), feld)));
}

EZeilen_Unklar EZeilen_Unklar::Zeilenlaenge(const QString& feld) {
    return EZeilen_Unklar(Mit_Abbruch(Mit_Wert(T("FEHLER", "GDT_Zeilenlaenge"), feld)));
}

EZeilen_Unklar EZeilen_Unklar::Feld_Doppelt(const QString& feld) {
    return EZeilen_Unklar(Mit_Abbruch(Mit_Wert(T("FEHLER", "GDT_Feld_doppelt"), feld)));
}

EPfad_Zu_Lang EPfad_Zu_Lang::Neu() {
    return EPfad_Zu_Lang(Mit_Abbruch(T("FEHLER", "GDT_Pfad_zu_lang")));
}

EMissingName EMissingName::Neu() {
    return EMissingName(Mit_Abbruch(T("FEHLER", "GDT_Missing_Name")));
}

} // namespace GDT
