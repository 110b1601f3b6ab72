#pragma once
// Text metrics of the PDF base-14 fonts Helvetica and Helvetica-Bold in code page 1252 (WinAnsi), taken
// from libharu's built-in font metrics once per run, and the line breaking every target shares. All
// lengths in points.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Bericht::Schrift {

// Width of the text (converted to code page 1252) at the font size.
double Breite(const QString& text, double groesse, bool fett);
double Breite(const QByteArray& cp1252, double groesse, bool fett);

// Distance between two baselines at the font size, and the baseline's distance below the line's top.
double Zeilenhoehe(double groesse);
double Oberlaenge(double groesse);

// The text broken into lines no wider than breite: at each line break (CR LF, LF or CR), then between
// words, and inside a word too long for a line. An empty text is one empty line. A tab becomes the blanks
// that reach the next tab stop (every half inch from the start of its paragraph): the fonts have no glyph
// for it, so no line holds one.
QStringList Umbrechen(const QString& text, double breite, double groesse, bool fett);

} // namespace Bericht::Schrift
