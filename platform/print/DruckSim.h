#pragma once
// A simulated print service: a catalogue of queues the caller fills and a sink that keeps every job it
// is given (queue, title, options and the bytes of the file), with a switch that makes it refuse jobs.
// Stands in for the system's print service in tests (Druck::Dienst_Setzen).
#include "platform/print/Drucker.h"

#include <QByteArray>
#include <QFile>

namespace Druck {

class TSim_Dienst final : public TDruckerdienst {
public:
    struct Drucker_Satz {
        QString Name;
        TDrucker_Angaben Angaben;
    };
    struct Auftrag {
        QString Drucker, Titel;
        TAuftrag_Optionen Optionen;
        QByteArray Daten;
    };

    std::vector<Drucker_Satz> Katalog;
    QString Standard;
    bool Abweisen = false;
    std::vector<Auftrag> Auftraege;

    QStringList Drucker() override {
        QStringList n;
        for (const Drucker_Satz& d : Katalog)
            n << d.Name;
        return n;
    }
    QString Standarddrucker() override { return Standard; }
    TDrucker_Angaben Angaben(const QString& drucker) override { return Finden(drucker).Angaben; }
    int Drucken(const QString& drucker, const QString& pdf_datei, const QString& titel,
                const TAuftrag_Optionen& optionen) override {
        if (drucker.isEmpty())
            throw EDruck_Fehler(EDruck_Fehler::Kein_Drucker, QString());
        Finden(drucker);
        if (Abweisen)
            throw EDruck_Fehler(EDruck_Fehler::Abgelehnt, drucker + QStringLiteral(": not accepting jobs"));
        QFile f(pdf_datei);
        if (!f.open(QIODevice::ReadOnly))
            throw EDruck_Fehler(EDruck_Fehler::Abgelehnt, pdf_datei + QStringLiteral(": cannot be read"));
        Auftraege.push_back({drucker, titel, optionen, f.readAll()});
        return int(Auftraege.size());
    }

private:
    const Drucker_Satz& Finden(const QString& drucker) const {
        for (const Drucker_Satz& d : Katalog)
            if (d.Name == drucker)
                return d;
        throw EDruck_Fehler(EDruck_Fehler::Drucker_Fehlt, drucker);
    }
};

} // namespace Druck
