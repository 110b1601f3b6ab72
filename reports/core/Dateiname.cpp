#include "reports/core/Dateiname.h"

#include "platform/core/DatumZeit.h"
#include "platform/core/Format.h"
#include "store/core/Aufnahmen.h"

#include <QSysInfo>
#include <QTime>

namespace Berichte {

namespace {

QString Zeitstempel(double tage) {
    const int ms = DatumZeit::Ms_des_Tages(tage);
    return DatumZeit::Datum(tage).toString(QStringLiteral("yyyyMMdd")) +
           QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HHmmss"));
}

double Jetzt() {
    const QDateTime j = QDateTime::currentDateTime();
    const QTime t = j.time();
    return DatumZeit::Kodieren(j.date(), t.hour(), t.minute(), t.second(), t.msec());
}

} // namespace

QString TExportname::Dateiname() const {
    return Formatierung::Format(
        QStringLiteral("P^%s_%s^%s_%s^%s^%s_%s_%s%s"),
        {Art, Computer, Nummer, Patient_ID, Name, Vorname, Beginn, Jetzt, Erweiterung});
}

TExportname Exportname(const QString& id, const QString& name, const QString& vorname, double beginn,
                       double jetzt, const QString& computer, const QString& erweiterung) {
    TExportname n;
    n.Computer = Datenbank::Dateiname_Bereinigen(computer);
    n.Patient_ID = Datenbank::Dateiname_Bereinigen(id);
    n.Name = Datenbank::Dateiname_Bereinigen(name);
    n.Vorname = Datenbank::Dateiname_Bereinigen(vorname);
    n.Beginn = Zeitstempel(beginn);
    n.Jetzt = Zeitstempel(jetzt);
    n.Erweiterung = Datenbank::Dateiname_Bereinigen(erweiterung);
    return n;
}

QString PDF_Dateiname(const Definition::Patient_Satz& p, double beginn, const QString& erweiterung) {
    return Exportname(p.ID.Text(), p.Name.Text(), p.Vorname.Text(), beginn, Jetzt(), Computername(),
                      erweiterung)
        .Dateiname();
}

QString Computername() {
    const QString n = QSysInfo::machineHostName();
    return n.isEmpty() ? QStringLiteral("Computer") : n;
}

} // namespace Berichte
