#pragma once
// Writing an export file whole or not at all through DateiSperre::Neue_Datei: the bytes go to a new
// file beside the target, are flushed to the disk and then renamed over the target; on any failure the
// new file is removed, the target stays as it was and Datenbank::EDatei_Fehler (path and reason) is
// thrown.
#include <QByteArray>
#include <QString>

namespace Berichte {

void Datei_Schreiben(const QString& pfad, const QByteArray& bytes);

} // namespace Berichte
