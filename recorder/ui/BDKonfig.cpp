#include "recorder/ui/BDKonfig.h"

#include "platform/ui/UpDown.h"
#include "basis/ui/Fehlerschutz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using Steuerelemente::TUpDown;

namespace {

constexpr int kBreite = 640;
constexpr int kHoehe = 470;
constexpr int kTasten_Hoehe = 48;
constexpr int kZeile_Hoehe = 24;

// The window's design values: rows' start, end, spacing and pressure, as a fresh window shows them.
struct Entwurf {
    int von, bis, abstand, druck;
};
constexpr Entwurf kEntwurf[4] = {{6, 21, 15, 250}, {22, 5, 30, 250}, {0, 22, 30, 250}, {0, 23, 30, 250}};
// Range of the end spinners as the window was laid out (row 3 1..22).
constexpr int kBis_Max[4] = {24, 23, 22, 23};
constexpr int kBis_Min[4] = {0, 0, 1, 0};

template <typename W> W* Neu(QWidget* eltern, const char* name) {
    auto* w = new W(eltern);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* Anzeige(QWidget* eltern, const QString& name, int x, int breite) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    e->setGeometry(x, 2, breite, kZeile_Hoehe);
    return e;
}

QLabel* Titel(QWidget* eltern, const char* name, const QString& text, const QRect& platz) {
    auto* l = Neu<QLabel>(eltern, name);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(platz);
    return l;
}

TUpDown* Spinner(QWidget* eltern, const QString& name, int x, int min, int max, int position,
                 int schritt = 1) {
    auto* u = new TUpDown(eltern);
    u->setObjectName(name);
    u->Bereich_Setzen(min, max);
    u->Increment = schritt;
    u->Position_Direkt(position);
    u->setGeometry(x, 2, 17, kZeile_Hoehe);
    return u;
}

} // namespace

TForm_BD_Konfig::TForm_BD_Konfig(QWidget* parent) : TEingebettetes_Formular(parent, kBreite, kHoehe) {
    setObjectName(QStringLiteral("Form_BD_Konfig"));
    // the choices above the buttons, in a lower window scrolled; the buttons stay in sight below them
    Panel_Inhalt = Neu<QWidget>(AktFormular, "Panel_Inhalt");
    auto* spalte = new QVBoxLayout(AktFormular);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(Einbettung::Rollbereich(Panel_Inhalt, AktFormular), 1);
    Erzeugen_Auswahl();
    Erzeugen_Blutdruck();
    Erzeugen_SpO2();
    // the content's size: where its groups end (they are placed by hand), with a margin below
    const QRect gruppen = Panel_Inhalt->childrenRect();
    Panel_Inhalt->setMinimumSize(gruppen.right() + 1, gruppen.bottom() + 1 + 4);
    Erzeugen_Tasten();
    Verbinden();
    Alle_Zeilen_Berechnen();
    SpO2_Platzieren();
}

void TForm_BD_Konfig::Erzeugen_Auswahl() {
    Panel3 = Neu<QWidget>(Panel_Inhalt, "Panel3");
    Panel3->setGeometry(8, 8, kBreite - 16, 58);
    Gruppe_Auswahl_Messung = Neu<QGroupBox>(Panel3, "Gruppe_Auswahl_Messung");
    Gruppe_Auswahl_Messung->setTitle(QStringLiteral("Messung"));
    Gruppe_Auswahl_Messung->setGeometry(0, 0, 340, 56);
    Mit_Blutdruck = Neu<QCheckBox>(Gruppe_Auswahl_Messung, "Mit_Blutdruck");
    Mit_Blutdruck->setText(QStringLiteral("Blutdruck"));
    Mit_Blutdruck->setGeometry(10, 24, 140, 24);
    Mit_Blutdruck->setChecked(true);
    Mit_SpO2 = Neu<QCheckBox>(Gruppe_Auswahl_Messung, "Mit_SpO2");
    Mit_SpO2->setText(QStringLiteral("Sauerstoff-Sättigung SpO2"));
    Mit_SpO2->setGeometry(150, 24, 185, 24);
    Mit_SpO2->setEnabled(false);

    Stromversorgung = Neu<QGroupBox>(Panel3, "Stromversorgung");
    Stromversorgung->setTitle(QStringLiteral("Stromversorgung"));
    Stromversorgung->setGeometry(350, 0, kBreite - 16 - 350, 56);
    Akku = Neu<QRadioButton>(Stromversorgung, "Akku");
    Akku->setText(QStringLiteral("Akku"));
    Akku->setGeometry(10, 24, 160, 24); // "Rechargeable battery" whole
    Akku->setChecked(true);
    Batterie = Neu<QRadioButton>(Stromversorgung, "Batterie");
    Batterie->setText(QStringLiteral("Batterie"));
    Batterie->setGeometry(175, 24, 90, 24);
}

void TForm_BD_Konfig::Erzeugen_Blutdruck() {
    Panel_BD = Neu<QWidget>(Panel_Inhalt, "Panel_BD");
    Panel_BD->setGeometry(8, 70, kBreite - 16, 330);
    Gruppe_Messung_Blutdruck = Neu<QGroupBox>(Panel_BD, "Gruppe_Messung_Blutdruck");
    Gruppe_Messung_Blutdruck->setTitle(QStringLiteral("Messung Blutdruck"));
    Gruppe_Messung_Blutdruck->setGeometry(0, 0, kBreite - 16, 250);
    QGroupBox* g = Gruppe_Messung_Blutdruck;

    Titel_Anzahl_Messintervalle = Neu<QLabel>(g, "Titel_Anzahl_Messintervalle");
    Titel_Anzahl_Messintervalle->setGeometry(10, 22, 220, 22);
    Titel_Anzahl_Messintervalle->setText(QStringLiteral("Anzahl Messintervalle"));
    auto* anzahl_zeile = Neu<QWidget>(g, "Panel_MI_Anzahl");
    anzahl_zeile->setGeometry(235, 20, 260, 26);
    for (int k = 0; k < 4; ++k) {
        MI_Anzahl[k] = new QRadioButton(anzahl_zeile);
        MI_Anzahl[k]->setObjectName(QStringLiteral("MI_Anzahl%1").arg(k + 1));
        MI_Anzahl[k]->setText(QString::number(k + 1));
        MI_Anzahl[k]->setGeometry(k * 60, 2, 55, 22);
    }
    MI_Anzahl[1]->setChecked(true);

    auto titel = [g](const char* name, const QString& text, int x, int breite) {
        return Titel(g, name, text, QRect(x, 48, breite, 34));
    };
    Titel_Von = titel("Titel_Von", QStringLiteral("Von"), 40, 70);
    Titel_Bis = titel("Titel_Bis", QStringLiteral("Bis"), 120, 70);
    Titel_Messabstand = titel("Titel_Messabstand", QStringLiteral("Messabstand"), 200, 90);
    Titel_Minuten = titel("Titel_Minuten", QStringLiteral("min"), 292, 30);
    Titel_Max_Druck = titel("Titel_Max_Druck", QStringLiteral("Max. Druck\n[mmHg]"), 430, 90);
    Titel_Anzahl = titel("Titel_Anzahl", QStringLiteral("Anzahl"), 530, 60);

    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        QWidget* z = MI[k] = new QWidget(g);
        z->setObjectName(QStringLiteral("MI") + n);
        z->setGeometry(0, 84 + k * 30, kBreite - 16, 28);
        const Entwurf& e = kEntwurf[k];
        Von[k] = Anzeige(z, QStringLiteral("Von") + n, 40, 50);
        UpDown_Von[k] = Spinner(z, QStringLiteral("UpDown_Von") + n, 91, 0, 23, e.von);
        Bis[k] = Anzeige(z, QStringLiteral("Bis") + n, 120, 50);
        UpDown_Bis[k] = Spinner(z, QStringLiteral("UpDown_Bis") + n, 171, kBis_Min[k], kBis_Max[k], e.bis);
        Messabstand[k] =
            Anzeige(z, k == 0 ? QStringLiteral("MessAbstand1") : QStringLiteral("Messabstand") + n, 210, 40);
        UpDown_Messabstand[k] = Spinner(z, QStringLiteral("UpDown_Messabstand") + n, 251, 2, 90, e.abstand);
        Genauigkeit[k] = new QComboBox(z);
        Genauigkeit[k]->setObjectName(QStringLiteral("Genauigkeit") + n);
        Genauigkeit[k]->addItems({QStringLiteral("exakt"), QStringLiteral("ca.")});
        Genauigkeit[k]->setGeometry(325, 2, 95, kZeile_Hoehe);
        MaxPumpdruck[k] = Anzeige(z, QStringLiteral("MaxPumpdruck") + n, 445, 45);
        UpDown_MaxPumpdruck[k] = Spinner(
            z, k == 3 ? QStringLiteral("UpDown_Maxpumpdruck4") : QStringLiteral("UpDown_MaxPumpdruck") + n,
            491, 180, Messintervalle::kMax_Pumpdruck, e.druck, 2);
        Anzahl[k] = new QLabel(z);
        Anzahl[k]->setObjectName(QStringLiteral("Anzahl") + n);
        Anzahl[k]->setAlignment(Qt::AlignCenter);
        Anzahl[k]->setGeometry(530, 2, 60, kZeile_Hoehe);
        Von[k]->setText(QStringLiteral("%1:00").arg(e.von, 2, 10, QChar('0')));
        Bis[k]->setText(QStringLiteral("%1:59").arg(e.bis, 2, 10, QChar('0')));
        Messabstand[k]->setText(QStringLiteral("%1").arg(e.abstand, 2));
        MaxPumpdruck[k]->setText(QStringLiteral("%1").arg(e.druck, 3));
    }
    MI[2]->hide();
    MI[3]->hide();
    Bild_Sonne = Neu<QLabel>(MI[0], "Bild_Sonne");
    Bild_Sonne->setText(QStringLiteral("\u2600"));
    Bild_Sonne->setGeometry(10, 2, 24, kZeile_Hoehe);
    Bild_Mond = Neu<QLabel>(MI[1], "Bild_Mond");
    Bild_Mond->setText(QStringLiteral("\u263E"));
    Bild_Mond->setGeometry(10, 2, 24, kZeile_Hoehe);

    Infozeile = Neu<QLabel>(g, "Infozeile");
    Infozeile->setGeometry(10, 84 + 4 * 30 + 2, kBreite - 40, 20);
    Panel_Tastensperre = Neu<QWidget>(g, "Panel_Tastensperre");
    Panel_Tastensperre->setGeometry(0, 84 + 4 * 30 + 22, kBreite - 16, 24);
    Taste_TagNacht_Aktivieren = Neu<QCheckBox>(Panel_Tastensperre, "Taste_TagNacht_Aktivieren");
    Taste_TagNacht_Aktivieren->setGeometry(10, 2, 290, 22);
    Messergebnis_anzeigen = Neu<QCheckBox>(Panel_Tastensperre, "Messergebnis_anzeigen");
    Messergebnis_anzeigen->setGeometry(310, 2, 300, 22);
}

void TForm_BD_Konfig::Erzeugen_SpO2() {
    Gruppe_Messung_SpO2 = Neu<QGroupBox>(Panel_BD, "Gruppe_Messung_SpO2");
    Gruppe_Messung_SpO2->setTitle(QStringLiteral("Messung SpO2"));
    Gruppe_Messung_SpO2->setGeometry(0, 255, kBreite - 16, 70);
    QGroupBox* g = Gruppe_Messung_SpO2;
    auto* zeile = Neu<QWidget>(g, "Panel_SpO2");
    zeile->setGeometry(0, 36, kBreite - 16, 28);
    auto titel = [g](const char* name, const QString& text, int x, int breite) {
        return Titel(g, name, text, QRect(x, 18, breite, 18));
    };
    Titel_SpO_Von = titel("Titel_SpO_Von", QStringLiteral("Von"), 40, 70);
    Titel_SpO_Bis = titel("Titel_SpO_Bis", QStringLiteral("Bis"), 120, 70);
    Titel_SpO_Abtastrate = titel("Titel_SpO_Abtastrate", QStringLiteral("Abtastintervall"), 210, 160);
    SpO_Von = Anzeige(zeile, QStringLiteral("SpO_Von"), 40, 50);
    UpDown_SpO_Von = Spinner(zeile, QStringLiteral("UpDown_SpO_Von"), 91, 0, 23, 22);
    SpO_Bis = Anzeige(zeile, QStringLiteral("SpO_Bis"), 120, 50);
    UpDown_SpO_Bis = Spinner(zeile, QStringLiteral("UpDown_SpO_Bis"), 171, 0, 24, 5);
    SpO_Von->setText(QStringLiteral("22:00"));
    SpO_Bis->setText(QStringLiteral("05:59"));
    SpO_Abtastrate = Neu<QComboBox>(zeile, "SpO_Abtastrate");
    SpO_Abtastrate->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")});
    SpO_Abtastrate->setGeometry(250, 2, 80, kZeile_Hoehe);
    Gruppe_Messung_SpO2->hide();
}

void TForm_BD_Konfig::Erzeugen_Tasten() {
    Panel_Tasten = Neu<QWidget>(AktFormular, "Panel_Tasten");
    Panel_Tasten->setFixedHeight(kTasten_Hoehe);
    AktFormular->layout()->addWidget(Panel_Tasten);
    auto taste = [&](const char* name, const QString& text, int x) {
        auto* t = Neu<QPushButton>(Panel_Tasten, name);
        t->setText(text);
        t->setGeometry(x, 6, 130, 33);
        return t;
    };
    Taste_Standard = taste("Taste_Standard", QStringLiteral("&Standard"), 12);
    Taste_Starten = taste("Taste_Starten", QStringLiteral("S&tarten"), kBreite - 2 * 130 - 2 * 12);
    Taste_Abbruch = taste("Taste_Abbruch", QStringLiteral("&Abbruch"), kBreite - 130 - 12);
    // No button is the default: "Starten" goes on to erase and program the recorder, which an Enter meant
    // for a field must never set off; it takes a click, Space on it or its access key.
    Abbruch_Taste_Setzen(Taste_Abbruch);
}

void TForm_BD_Konfig::Verbinden() {
    using Fehlerschutz::Geschuetzt;
    auto zwei_ziffern = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar('0')); };
    for (int k = 0; k < 4; ++k) {
        UpDown_Von[k]->OnChangingEx = [this, k, zwei_ziffern](int h) {
            if (h < 0 || h > 23)
                return false;
            Von[k]->setText(zwei_ziffern(h) + QStringLiteral(":00"));
            Anzahl_Berechnen(k);
            return true;
        };
        UpDown_Bis[k]->OnChangingEx = [this, k, zwei_ziffern](int h) {
            if (h < 0 || h > 23)
                return false;
            Bis[k]->setText(zwei_ziffern(h) + QStringLiteral(":59"));
            Anzahl_Berechnen(k);
            return true;
        };
        UpDown_Messabstand[k]->OnChangingEx = [this, k](int m) {
            if (m < 2 || m > 90)
                return false;
            Messabstand[k]->setText(QStringLiteral("%1").arg(m, 2));
            Anzahl_Berechnen(k);
            return true;
        };
        UpDown_MaxPumpdruck[k]->OnChangingEx = [this, k](int p) {
            if (p < Min_Pumpdruck || p > Messintervalle::kMax_Pumpdruck)
                return false;
            MaxPumpdruck[k]->setText(QStringLiteral("%1").arg(p, 3));
            return true;
        };
        connect(MI_Anzahl[k], &QRadioButton::clicked, this, Geschuetzt([this, k] { MI_AnzahlClick(k + 1); }));
    }
    UpDown_SpO_Von->OnChangingEx = [this, zwei_ziffern](int h) {
        if (h < 0 || h > 23)
            return false;
        SpO_Von->setText(zwei_ziffern(h) + QStringLiteral(":00"));
        return true;
    };
    UpDown_SpO_Bis->OnChangingEx = [this, zwei_ziffern](int h) {
        if (h < 0 || h > 23)
            return false;
        SpO_Bis->setText(zwei_ziffern(h) + QStringLiteral(":59"));
        return true;
    };
    connect(Mit_Blutdruck, &QCheckBox::clicked, this, Geschuetzt([this] { Mit_BlutdruckClick(); }));
    connect(Mit_SpO2, &QCheckBox::clicked, this, Geschuetzt([this] { Mit_SpO2Click(); }));
    connect(Taste_Standard, &QPushButton::clicked, this, Geschuetzt([this] { Taste_StandardClick(); }));
    connect(Taste_Starten, &QPushButton::clicked, this, Geschuetzt([this] { Taste_StartenClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this, Geschuetzt([this] { Taste_AbbruchClick(); }));
}
