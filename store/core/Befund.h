#pragma once
// The findings text of a recording. A recording file stores it after the measurements as the binary
// component stream of the findings editor: signature "TPF0", class and component name, the stored
// properties (the text lines among them as property "Lines.Strings"), the end of the property list and
// the end of the child list. Files rewritten in place by older versions may carry stale bytes after
// the stream; they are no part of it and are ignored.
#include <QByteArray>
#include <QString>

namespace Datenbank {

struct Befund_Strom {
    QByteArray Roh; // the stream's own bytes, without anything that follows it
    QString Text;   // its text lines joined by "\n"
};

// Reads the stream at the start of the data; throws EFormat when it is no complete stream.
Befund_Strom Befund_Lesen(const QByteArray& daten);

// The stream for a text. With a previous stream, every property but the text lines is kept as it was
// (and an unchanged text gives back the previous stream byte for byte); without one, a plain stream of
// the findings editor is built.
QByteArray Befund_Schreiben(const QString& text, const QByteArray& vorher = {});

} // namespace Datenbank
