#pragma once
// Code page 1252 ("ANSI"), the character set of every text stored in our files.
#include <QByteArray>
#include <QString>

namespace Cp1252 {

// Bytes in code page 1252 to text. Bytes the code page leaves undefined map to U+FFFD.
QString Nach_Unicode(const char* daten, qsizetype laenge);
inline QString Nach_Unicode(const QByteArray& b) {
    return Nach_Unicode(b.constData(), b.size());
}

// Text to code page 1252. Characters the code page cannot hold become '?'.
QByteArray Von_Unicode(const QString& text);

// True when every character of the text exists in code page 1252.
bool Darstellbar(const QString& text);

} // namespace Cp1252
