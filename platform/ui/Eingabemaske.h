#pragma once
// Edit masks of the form "mask;save-literals;blank" (for example "LAAA;0; " or "!99.99.0000;1;_")
// translated into Qt input masks for QLineEdit.
//   L letter required     l letter optional     A letter/digit required   a letter/digit optional
//   0 digit required      9 digit optional      # digit or sign optional
//   C any char required   c any char optional   > upper case   < lower case   <> case off
//   !  leading blanks are trimmed (no effect on input)   \ the next character is a literal
#include <QString>

namespace Eingabemaske {

struct Maske {
    QString qt_maske;        // for QLineEdit::setInputMask
    bool literale_speichern; // the text keeps the literal characters (second field "1")
};

Maske Uebersetzen(const QString& maske);

} // namespace Eingabemaske
