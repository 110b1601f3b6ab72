#pragma once
// Running the PDF tools (qpdf, poppler) on a written file in the report tests.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace KwTest {

// The program's standard output; its exit status into *status when given (-1 when it did not run).
inline QString Ausfuehren(const QString& programm, const QStringList& argumente, int* status = nullptr) {
    QProcess p;
    p.start(programm, argumente);
    const bool fertig = p.waitForFinished(120000);
    if (status)
        *status = fertig && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace KwTest
