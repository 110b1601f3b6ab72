#pragma once
// Language texts: every visible text is looked up by section and key in the current language file of the
// program directory, falling back to ENGLISH.TXT. Files are read anew on every lookup, so an edited
// language file takes effect at once.
#include <QString>
#include <QStringList>

namespace Sprache {

// The text of key in section (both matched without regard to case); empty when neither the current
// language file nor ENGLISH.TXT has a non-empty value.
QString Text_Lesen(const QString& abschnitt, const QString& schluessel);

// Puts the file of the language at position index of the offered list in force
// (Einstellungen_Modell::In_Kraft().Sprachdatei).
void Sprachdatei_Bestimmen(int index);

// The offered languages: the key names of section LANGUAGE of Language.txt, in file order.
QStringList Sprachen_Auflisten();

// Low-level: the value of key in section of an INI-style file; empty when absent. Exposed for tests.
QString Ini_Wert(const QString& datei, const QString& abschnitt, const QString& schluessel);
// All key names of a section, in file order.
QStringList Ini_Schluessel(const QString& datei, const QString& abschnitt);

// Decodes a text file: UTF-8 when it is valid UTF-8 (a BOM is dropped), else code page 1252.
QString Textdatei_Dekodieren(const QByteArray& inhalt);

} // namespace Sprache
