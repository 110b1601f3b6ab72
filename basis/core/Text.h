#pragma once
// Short form of a language-text lookup with literal section and key, so that every key the program
// asks for can be found in the source (a test checks each one against ENGLISH.TXT); and the small text
// helpers the windows share.
#include "basis/core/Sprache.h"

#include <QLatin1String>
#include <QString>

namespace Text {

inline QString T(const char* abschnitt, const char* schluessel) {
    return Sprache::Text_Lesen(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel));
}

// A text that may hold CR LF line breaks, as a window shows it.
inline QString Anzeige(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A caption without its access-key mark ("&PDF export" -> "PDF export", "&&" -> "&"), for a window title
// or a second place that must not claim the key again.
inline QString Ohne_Zugriffstaste(const QString& text) {
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i; // the marked character (or the second '&' of "&&") stays
        ergebnis += text[i];
    }
    return ergebnis;
}

} // namespace Text
