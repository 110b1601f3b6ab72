#include "basis/ui/Main.h"

#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "basis/core/Text.h"

#include <QFontDatabase>
#include <QLabel>
#include <QToolButton>
#include <QWindow>

TForm_Main::TForm_Main(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {}

TForm_Main::~TForm_Main() = default;

void TForm_Main::Minimieren_Erlauben(bool erlaubt) {
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::WindowMinimizeButtonHint, erlaubt);
    if (f == windowFlags())
        return;
    if (QWindow* w = windowHandle()) {
        // the frame changes in place: setWindowFlags would hide the window shown
        overrideWindowFlags(f);
        w->setFlags(f);
    } else {
        setWindowFlags(f);
    }
}

QString TForm_Main::Status(int panel) const {
    return Status_Panel.at(panel)->text();
}

void TForm_Main::Status_Setzen(Statusfeld::Feld panel, const QString& text) {
    Status_Panel.at(panel)->setText(text);
    meldung_.at(panel) = nullptr;
}

void TForm_Main::Status_Meldung_Setzen(Statusfeld::Feld panel, const char* schluessel) {
    Status_Setzen(panel, Text::T("MELDUNG", schluessel));
    meldung_.at(panel) = schluessel;
}

void TForm_Main::Status_Uebersetzen() {
    for (int panel = 0; panel < Statusfeld::Anzahl; ++panel)
        if (const char* schluessel = meldung_[size_t(panel)])
            Status_Meldung_Setzen(Statusfeld::Feld(panel), schluessel);
}

void TForm_Main::Auswahl_Setzen(const std::optional<Definition::Patient_Satz>& patient) {
    auswahl_ = patient;
    Status_Setzen(Statusfeld::Patient_Name,
                  patient ? patient->Name.Getrimmt() + QStringLiteral(", ") + patient->Vorname.Getrimmt()
                          : QString());
    Status_Setzen(Statusfeld::Patient_ID, patient ? patient->ID.Getrimmt() : QString());
}

void TForm_Main::Schrift_Setzen(QWidget* fenster) {
    if (fenster)
        fenster->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

int32_t TForm_Main::Druck_Schrifthoehe_Fuer(int bildschirm_breite) {
    if (bildschirm_breite < 1000)
        return -14;
    if (bildschirm_breite < 1200)
        return -16;
    return -20;
}

void TForm_Main::Ausgaben_Anbieten(const Ausgaben_Angebot& angebot) {
    angebot_ = angebot;
    using L = Ausgaben_Angebot::Lauf;
    const bool gdt_an = Einstellungen_Modell::GDT_Aktiv();
    const bool pdf_an = Einstellungen_Modell::PDF_Export_Aktiv();
    struct Taste {
        QToolButton* taste;
        bool angeboten;
        bool schalter;
        L eigener_lauf;
    };
    const Taste tasten[] = {
        {Taste_Drucken, angebot.Drucken, true, L::Drucken},
        {Taste_GDT_Export, angebot.GDT, gdt_an, L::GDT},
        {Taste_PDF_Export, angebot.PDF, pdf_an, L::PDF},
    };
    for (const Taste& t : tasten) {
        if (!t.taste)
            continue;
        const bool gehalten = angebot.Laeuft == L::Drucken || angebot.Laeuft == t.eigener_lauf;
        t.taste->setEnabled(t.angeboten && t.schalter && !gehalten);
        t.taste->setVisible(t.schalter);
    }
}

Ausgabe_Laeuft::Ausgabe_Laeuft(TForm_Main& haupt, Ausgaben_Angebot::Lauf lauf)
    : haupt_(haupt), danach_(haupt.Ausgaben()) {
    if (lauf == Ausgaben_Angebot::Lauf::Drucken)
        danach_ = {true, true, true};
    Ausgaben_Angebot waehrend = haupt.Ausgaben();
    waehrend.Laeuft = lauf;
    haupt.Ausgaben_Anbieten(waehrend);
}

Ausgabe_Laeuft::~Ausgabe_Laeuft() {
    haupt_.Ausgaben_Anbieten(danach_);
}

Befehlsrahmen::Befehlsrahmen(Definition::Zustand zustand) {
    Definition::Programmzustand = zustand;
    if (Form_Main)
        Form_Main->Tasten_Freigeben(false);
}

Befehlsrahmen::~Befehlsrahmen() {
    const bool beenden = Definition::Programmzustand == Definition::Zustand::Beenden;
    if (!beenden)
        Definition::Programmzustand = Definition::Zustand::Leerlauf;
    if (Form_Main) {
        Form_Main->Tasten_Freigeben(true);
        if (!beenden)
            emit Form_Main->Befehl_Beendet();
    }
}
