// A small program for the end-on-signal tests: the program's windows with its end on SIGTERM and SIGHUP, the
// recorder configuration window open with a choice made (battery, the first row's pump pressure from the
// command line) and a patient lock held, as a user leaves it at a logout. It writes "bereit <lock file>"
// to its output once it waits, then runs until it is ended. With "gewaehlt" the window is left first (the
// choice is made) and the lock released; the program then waits idle.
#include "app/Hauptfenster.h"
#include "app/Signale.h"
#include "app/Start.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "platform/ui/UpDown.h"
#include "recorder/ui/BDKonfig.h"
#include "store/core/Sperrdatei.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

void Melden(const QString& sperrdatei) {
    std::printf("bereit %s\n", qPrintable(sperrdatei));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Signale::Zurueckhalten();
    Definition::Globale_Zuruecksetzen();
    TAnwendung anwendung(argc, argv);
    anwendung.setQuitOnLastWindowClosed(false);
    const bool gewaehlt = argc > 1 && QByteArray(argv[1]) == "gewaehlt";
    const int druck = argc > 2 ? QByteArray(argv[2]).toInt() : 250;
    return Start::Fenster_Ausfuehren(anwendung, [gewaehlt, druck] {
        QDir().mkpath(Einstellungen_Modell::Datenbank_Verzeichnis());
        const QString sperrdatei = Datenbank::Sperrdatei_Name(QStringLiteral("4711"));
        {
            Datenbank::Sperre_Waehrend sperre(QStringLiteral("4711"));
            TForm_BD_Konfig& k = *Form_BD_Konfig;
            QTimer::singleShot(0, [&k, gewaehlt, druck, sperrdatei] {
                k.Batterie->click();
                k.UpDown_MaxPumpdruck[0]->Position_Setzen(druck);
                if (gewaehlt)
                    k.Taste_Abbruch->click();
                else
                    Melden(sperrdatei);
            });
            (void)k.Konfiguration_Waehlen(Rekorder::TKennung{}, {});
        }
        if (gewaehlt)
            Melden(sperrdatei);
    });
}
