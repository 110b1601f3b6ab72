// The overview page: the recording's times and counts, the statistics of the whole recording and of the
// day and night phases, the SpO2 parameters with the desaturation summary, and the day/night analysis.
#include "evaluation/ui/Auswertung.h"

#include "platform/ui/UpDown.h"
#include "basis/core/Definition.h"
#include "basis/core/Vorgaben.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using Auswertung::Art;

namespace {

// Names of one statistics page: its prefix in the label names and the names that break the pattern.
struct Seitennamen {
    const char* label;   // "" whole, "Tag_", "Nacht_"
    const char* txt;     // "", "Tag", "Nacht"
    const char* n;       // N label
    const char* prozent; // "[%]" label of the SpO2 row
};

// Value labels of the whole-recording page, which spell their names their own way.
const char* const kGesamt[5][4] = {
    {"TxtMINSys", "TxtMITTELSys", "TxtMAXSys", "TxtStdAbwSys"},
    {"TxtMINDia", "TxtMITTELDia", "TxtMAXDia", "TxtStdAbwDia"},
    {"TxtMINMD", "TxtMITTELMD", "TxtMAXMD", "TxtstdAbwMD"},
    {"TxtMINHF", "TxtMITTELHF", "TxtMAXHF", "TxtStdAbwHF"},
    {"TxtMinSpO2", "TxtMittelSpO2", "TxtMaxSpO2", "TxtStdAbwSpO2"},
};
const char* const kGroesse[5] = {"Sys", "Dia", "MD", "HF", "SpO2"};
const char* const kZeilenlabel[5] = {"Systole", "Diastole", "MD", "HF", "SpO2"};
const char* const kSpaltenlabel[4] = {"Min", "Mittel", "Max", "StdAbw"};
const char* const kSpaltenname[4] = {"Min", "Mittel", "Max", "StdAbw"};

QString Wertname(const Seitennamen& s, int zeile, int spalte) {
    if (!*s.txt)
        return QLatin1String(kGesamt[zeile][spalte]);
    return QStringLiteral("Txt") + QLatin1String(s.txt) + QLatin1String(kSpaltenname[spalte]) +
           QLatin1String(kGroesse[zeile]);
}

const Auswertung::Kennwerte_Texte& Werte(const Auswertung::Statistik_Texte& t, int zeile) {
    switch (zeile) {
    case 0:
        return t.Sys;
    case 1:
        return t.Dia;
    case 2:
        return t.MD;
    case 3:
        return t.HF;
    default:
        return t.SpO2;
    }
}

} // namespace

void TForm_Auswertung::Uebersicht_Erzeugen() {
    // the box centred on the page; in a window lower than it needs, it scrolls rather than squeezing its
    // tables until their rows are cut
    auto* seite = new QVBoxLayout(Seite_Uebersicht);
    seite->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget(Seite_Uebersicht);
    inhalt->setObjectName(QStringLiteral("Uebersicht_Inhalt"));
    auto* mitte = new QVBoxLayout(inhalt);
    Panel_Uebersicht = new QWidget(inhalt);
    Panel_Uebersicht->setObjectName(QStringLiteral("Panel_Uebersicht"));
    Panel_Uebersicht->setMaximumWidth(860);
    mitte->addWidget(Panel_Uebersicht, 0, Qt::AlignHCenter);
    seite->addWidget(Einbettung::Rollbereich(inhalt, Seite_Uebersicht));
    auto* panel = new QVBoxLayout(Panel_Uebersicht);

    // ---- the recording -------------------------------------------------------------------------------
    auto* gruppe = new QGroupBox(QStringLiteral("Aufzeichnung"), Panel_Uebersicht);
    gruppe->setObjectName(QStringLiteral("Gruppe_Aufzeichnung"));
    Gruppe_Aufzeichnung = gruppe;
    auto* g = new QGridLayout(gruppe);
    const char* const aufzeichnung[5][2] = {{"Label_Aufhname_Beginn", "Aufnahme_Beginn"},
                                            {"Label_Aufnahme_Ende", "Aufnahme_Ende"},
                                            {"Label_Aufnahme_Dauer", "Aufnahme_Dauer"},
                                            {"Label_Anzahl_Messungen", "Anzahl_der_Messungen"},
                                            {"Label_Erfolgreich", "Erfolgreiche_Messungen"}};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(Neues_Label(gruppe, QLatin1String(aufzeichnung[i][0])), i % 3, (i / 3) * 2);
        g->addWidget(Neues_Label(gruppe, QLatin1String(aufzeichnung[i][1])), i % 3, (i / 3) * 2 + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    panel->addWidget(gruppe);

    PageControl4 = new QTabWidget(Panel_Uebersicht);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    panel->addWidget(PageControl4, 1);
    auto seite4 = [&](QWidget*& w, const char* name, const char* titel) {
        w = new QWidget(PageControl4);
        w->setObjectName(QLatin1String(name));
        PageControl4->addTab(w, QString::fromUtf8(titel));
    };
    seite4(Seite_GesamtStatistik, "Seite_GesamtStatistik", "Gesamtstatistik");
    seite4(Seite_Statistik_Tagphase, "Seite_Statistik_Tagphase", "Tagphase");
    seite4(Seite_Statistik_Nachtphase, "Seite_Statistik_Nachtphase", "Nachtphase");
    seite4(Seite_TagNacht_Analyse, "Seite_TagNacht_Analyse", "Tag-/Nacht-Analyse");

    // ---- the three statistics pages ---------------------------------------------------------------------
    const Seitennamen seiten[3] = {
        {"", "", "TxtErfolgreich", "Label_Prozent_SpO2_Gesamt"},
        {"Tag_", "Tag", "TxtTagErfolgreich", "Label_Prozent_SpO2_Tagphase"},
        {"Nacht_", "Nacht", "TxtNachtErfolgreich", "Label_Prozent_SpO2_NachtPhase"}};
    QWidget* seiten_w[3] = {Seite_GesamtStatistik, Seite_Statistik_Tagphase, Seite_Statistik_Nachtphase};
    for (int s = 0; s < 3; ++s) {
        const Seitennamen& n = seiten[s];
        QWidget* w = seiten_w[s];
        auto* v = new QVBoxLayout(w);
        auto* raster = new QGridLayout;
        v->addLayout(raster);
        raster->addWidget(Neues_Label(w, QLatin1String(n.n)), 0, 0);
        for (int c = 0; c < 4; ++c) {
            QLabel* l = Neues_Label(w, QStringLiteral("Label_") + QLatin1String(n.label) +
                                           QLatin1String(kSpaltenlabel[c]));
            l->setAlignment(Qt::AlignRight);
            raster->addWidget(l, 0, c + 1);
        }
        for (int r = 0; r < 5; ++r) {
            QList<QWidget*>& zeile = zeilen_[QLatin1String(kGroesse[r])];
            QLabel* titel = Neues_Label(w, QStringLiteral("Label_") + QLatin1String(n.label) +
                                               QLatin1String(kZeilenlabel[r]));
            raster->addWidget(titel, r + 1, 0);
            zeile.append(titel);
            for (int c = 0; c < 4; ++c) {
                QLabel* l = Neues_Label(w, Wertname(n, r, c));
                l->setAlignment(Qt::AlignRight);
                raster->addWidget(l, r + 1, c + 1);
                zeile.append(l);
            }
            if (r == 4) {
                QLabel* p = Neues_Label(w, QLatin1String(n.prozent), QStringLiteral("[%]"));
                raster->addWidget(p, r + 1, 5);
                zeile.append(p);
            }
        }
        raster->setColumnStretch(6, 1);
        if (s > 0) {
            // the extremes of the phase with their times
            auto* extreme = new QFrame(w);
            extreme->setObjectName(s == 1 ? QStringLiteral("Panel_TagPhase")
                                          : QStringLiteral("Panel_NachtPhase"));
            (s == 1 ? Panel_TagPhase : Panel_NachtPhase) = extreme;
            auto* e = new QGridLayout(extreme);
            const char* const art[4][2] = {{"KlSyswert", "KlSys"},
                                           {"GrSyswert", "GrSys"},
                                           {"KlDiawert", "KlDia"},
                                           {"GrDiawert", "GrDia"}};
            for (int i = 0; i < 4; ++i) {
                const QString vor = QStringLiteral("Label_") + QLatin1String(n.label);
                e->addWidget(Neues_Label(extreme, vor + QLatin1String(art[i][0])), i, 0);
                e->addWidget(Neues_Label(extreme, QStringLiteral("Txt") + QLatin1String(n.txt) +
                                                      QLatin1String(art[i][1])),
                             i, 1);
                e->addWidget(Neues_Label(extreme, vor + QStringLiteral("Um%1").arg(i + 1)), i, 2);
                e->addWidget(Neues_Label(extreme, QStringLiteral("Txt") + QLatin1String(n.txt) +
                                                      QLatin1String(art[i][1]) + QStringLiteral("Datum")),
                             i, 3);
            }
            e->setColumnStretch(4, 1);
            v->addWidget(extreme);
        }
        v->addStretch(1);
    }

    // ---- SpO2 parameters and desaturations (whole-recording page) -----------------------------------------
    Panel_Anzahl_Entsaettigung = new QFrame(Seite_GesamtStatistik);
    Panel_Anzahl_Entsaettigung->setObjectName(QStringLiteral("Panel_Anzahl_Entsaettigung"));
    {
        auto* e = new QGridLayout(Panel_Anzahl_Entsaettigung);
        QWidget* p = Panel_Anzahl_Entsaettigung;
        auto parameter = [&](int zeile, const char* label, QLineEdit*& edit, const char* edit_name,
                             Steuerelemente::TUpDown*& ud, const char* ud_name, int min, int max) {
            e->addWidget(Neues_Label(p, QLatin1String(label)), zeile, 0);
            edit = new QLineEdit(p);
            edit->setObjectName(QLatin1String(edit_name));
            edit->setMaximumWidth(50);
            ud = new Steuerelemente::TUpDown(p);
            ud->setObjectName(QLatin1String(ud_name));
            ud->Bereich_Setzen(min, max);
            e->addWidget(edit, zeile, 1);
            e->addWidget(ud, zeile, 2);
        };
        parameter(0, "Label_SpO2_Basislinie", Oxi_Basislinie, "Oxi_Basislinie", UpDown_Oxi_Basislinie,
                  "UpDown_Oxi_Basislinie", Vorgaben::Oxi_Basislinie_Min, Vorgaben::Oxi_Basislinie_Max);
        parameter(1, "Label_SpO2_Schwankungsbreite", Oxi_Schwankung, "Oxi_Schwankung", UpDown_Oxi_Schwankung,
                  "UpDown_Oxi_Schwankung", Vorgaben::Oxi_Schwankung_Min, Vorgaben::Oxi_Schwankung_Max);
        parameter(2, "Label_SpO2_Dauer_Entsaettigung", Oxi_Dauer_Entsaettigung, "Oxi_Dauer_Entsaettigung",
                  UpDown_Oxi_Dauer_Entsaettigung, "UpDown_Oxi_Dauer_Entsaettigung", Vorgaben::Oxi_Dauer_Min,
                  Vorgaben::Oxi_Dauer_Max);
        Oxi_waehrend_BD_Messung = new QCheckBox(p);
        Oxi_waehrend_BD_Messung->setObjectName(QStringLiteral("Oxi_waehrend_BD_Messung"));
        e->addWidget(Oxi_waehrend_BD_Messung, 3, 1, Qt::AlignRight);
        e->addWidget(Neues_Label(p, QStringLiteral("Label_SpO2_waehrend_BD_Messung")), 3, 2, 1, 3);
        Taste_SpO2_Uebernahme = new QPushButton(QStringLiteral("Neu berechnen"), p);
        Taste_SpO2_Uebernahme->setObjectName(QStringLiteral("Taste_SpO2_Uebernahme"));
        Taste_SpO2_Uebernahme->hide();
        Taste_SpO2_Uebernahme->setEnabled(false);
        e->addWidget(Neues_Label(p, QStringLiteral("Label_Anzahl_Entsaettigung")), 0, 3);
        e->addWidget(Neues_Label(p, QStringLiteral("Anzahl_der_Entsaettigung")), 0, 4);
        e->addWidget(Neues_Label(p, QStringLiteral("Label_Dauer_Max_Entsaettigung")), 1, 3);
        e->addWidget(Neues_Label(p, QStringLiteral("Dauer_Max_Entsaettigung")), 1, 4);
        e->setColumnStretch(5, 1);
        static_cast<QVBoxLayout*>(Seite_GesamtStatistik->layout())
            ->insertWidget(1, Panel_Anzahl_Entsaettigung);
    }

    // ---- day/night analysis ------------------------------------------------------------------------------
    auto* av = new QVBoxLayout(Seite_TagNacht_Analyse);
    auto* phasen = new QGroupBox(QStringLiteral("Tag- und Nachtphase"), Seite_TagNacht_Analyse);
    phasen->setObjectName(QStringLiteral("Gruppe_TagNachtphase"));
    Gruppe_TagNachtphase = phasen;
    {
        auto* h = new QGridLayout(phasen);
        auto editor = [&](Steuerelemente::TUpDown*& ud, const char* name, int max, int pos) {
            ud = new Steuerelemente::TUpDown(phasen);
            ud->setObjectName(QLatin1String(name));
            ud->Bereich_Setzen(0, max);
            ud->Increment = 10;
            ud->Position_Direkt(pos);
        };
        editor(UpDown_TagPhase_Von, "UpDown_TagPhase_Von", 1440, Vorgaben::Tagphase_Von);
        editor(UpDown_TagPhase_Bis, "UpDown_TagPhase_Bis", 1440, Vorgaben::Tagphase_Bis);
        editor(UpDown_NachtPhase_Von, "UpDown_NachtPhase_Von", 1440, Vorgaben::Tagphase_Bis + 1);
        editor(UpDown_NachtPhase_Bis, "UpDown_NachtPhase_Bis", 5000, Vorgaben::Tagphase_Von - 1);
        UpDown_TagPhase_Bis->hide();
        UpDown_NachtPhase_Bis->hide();
        h->addWidget(Neues_Label(phasen, QStringLiteral("Label_Tagphase")), 0, 0);
        h->addWidget(Neues_Label(phasen, QStringLiteral("TagPhase_Von"), QStringLiteral("06:00")), 0, 1);
        h->addWidget(UpDown_TagPhase_Von, 0, 2);
        h->addWidget(Neues_Label(phasen, QStringLiteral("Label_Bis1")), 0, 3);
        h->addWidget(Neues_Label(phasen, QStringLiteral("TagPhase_Bis"), QStringLiteral("21:59")), 0, 4);
        h->addWidget(Neues_Label(phasen, QStringLiteral("Label_Nachtphase")), 1, 0);
        h->addWidget(Neues_Label(phasen, QStringLiteral("NachtPhase_Von"), QStringLiteral("22:00")), 1, 1);
        h->addWidget(UpDown_NachtPhase_Von, 1, 2);
        h->addWidget(Neues_Label(phasen, QStringLiteral("Label_Bis2")), 1, 3);
        h->addWidget(Neues_Label(phasen, QStringLiteral("NachtPhase_Bis"), QStringLiteral("05:59")), 1, 4);
        h->setColumnStretch(5, 1);
    }
    av->addWidget(phasen);

    auto* a = new QGridLayout;
    av->addLayout(a);
    av->addStretch(1);
    QWidget* s = Seite_TagNacht_Analyse;
    const char* const spalten[7] = {"Label_Blutdruck", "Label_HF2",     "Label_Anzahl", "Label_Grenzwerte",
                                    "Label_SysGrGW",   "Label_DiaGrGW", "Label_SpO2_2"};
    for (int c = 0; c < 7; ++c)
        a->addWidget(Neues_Label(s, QLatin1String(spalten[c])), 0, c + 1);
    const char* const zeilen[4] = {"Label_Gesamtzeit", "Label_Tagphase2", "Label_nachtphase2",
                                   "Label_Abweichung"};
    const char* const bereiche[4] = {"Gesamtzeit", "TagPhase", "NachtPhase", "Abweichung"};
    for (int r = 0; r < 4; ++r) {
        a->addWidget(Neues_Label(s, QLatin1String(zeilen[r])), r + 1, 0);
        const QString b = QLatin1String(bereiche[r]);
        auto wert = [&](const QString& name, int spalte, const char* groesse) {
            QLabel* l = Neues_Label(s, name);
            l->setAlignment(Qt::AlignRight);
            a->addWidget(l, r + 1, spalte);
            if (groesse)
                zeilen_[QLatin1String(groesse)].append(l);
        };
        wert(QStringLiteral("TxtSysDia") + b, 1, "Sys");
        wert(QStringLiteral("TxtHF") + b, 2, nullptr);
        wert(QStringLiteral("TxtSpO2") + b, 7, "SpO2");
        if (r == 3)
            continue;
        wert(QStringLiteral("TxtAnzahl") + b, 3, nullptr);
        const QString kurz = r == 0 ? QStringLiteral("Gesamt") : b;
        if (r > 0)
            wert(QStringLiteral("TxtGW") + b, 4, nullptr);
        wert(QStringLiteral("TxtSysGrGW") + kurz, 5, nullptr);
        wert(QStringLiteral("TxtDiaGrGW") + kurz, 6, nullptr);
    }
    zeilen_[QStringLiteral("Sys")].append(Label(QStringLiteral("Label_Blutdruck")));
    zeilen_[QStringLiteral("SpO2")].append(Label(QStringLiteral("Label_SpO2_2")));
    // an empty panel over the limit columns, for recordings without blood pressure
    Panel_GW = new QFrame(s);
    Panel_GW->setObjectName(QStringLiteral("Panel_GW"));
    Panel_GW->setAutoFillBackground(true);
    a->addWidget(Panel_GW, 0, 4, 4, 3);
    Panel_GW->hide();
    a->setColumnStretch(8, 1);
}

// A hidden sub-page lays itself out only when it is shown: texts and rows changed meanwhile leave the
// cached sizes of its inner layouts behind. The overview box takes its width from the widest sub-page,
// so it would change its width, and shift sideways, the first time another sub-page is shown. Renewed
// after everything that changes the pages' texts.
void TForm_Auswertung::Uebersicht_Masse_Erneuern() {
    for (int i = 0; i < PageControl4->count(); ++i) {
        QWidget* seite = PageControl4->widget(i);
        for (QLayout* l : seite->findChildren<QLayout*>())
            l->invalidate();
        if (seite->layout())
            seite->layout()->activate();
    }
    PageControl4->updateGeometry();
}

void TForm_Auswertung::Uebersicht_Anordnen(bool mit_spo2) {
    // an empty recording keeps the blood-pressure rows, with nothing in them
    const bool mit_bd = ergebnis_.Aufnahme_Art != Art::Nur_SpO2;
    for (QWidget* w : zeilen_.value(QStringLiteral("SpO2")))
        w->setVisible(mit_spo2);
    Panel_TagPhase->setVisible(mit_bd);
    Panel_NachtPhase->setVisible(mit_bd);
    for (const char* g : {"Sys", "Dia", "MD"})
        for (QWidget* w : zeilen_.value(QLatin1String(g)))
            w->setVisible(mit_bd);
    Panel_GW->setVisible(!mit_bd);
    Panel_GW->raise();
}

void TForm_Auswertung::Uebersicht_Anzeigen() {
    const Auswertung::Uebersicht_Texte& u = ergebnis_.Uebersicht;
    auto setzen = [this](const char* name, const QString& text) {
        Label(QLatin1String(name))->setText(text);
    };
    setzen("Aufnahme_Beginn", u.Aufnahme_Beginn);
    setzen("Aufnahme_Ende", u.Aufnahme_Ende);
    setzen("Aufnahme_Dauer", u.Aufnahme_Dauer);
    setzen("Anzahl_der_Messungen", u.Anzahl_der_Messungen);
    setzen("Erfolgreiche_Messungen", u.Erfolgreiche_Messungen);
    Gruppe_TagNachtphase->setVisible(u.Gruppe_TagNachtphase_Sichtbar);

    const Auswertung::Entsaettigung_Zustand& z = ergebnis_.Entsaettigung;
    setzen("Anzahl_der_Entsaettigung", z.Anzahl_Text);
    setzen("Dauer_Max_Entsaettigung", z.Dauer_Max_Text);
    setzen("Label_Anzahl_Entsaettigung", z.Label_Anzahl);
    setzen("Label_Dauer_Max_Entsaettigung", z.Label_Dauer_Max);
    const Auswertung::SpO2_Parameter& p = parameter_.SpO2;
    UpDown_Oxi_Basislinie->Position_Direkt(p.Basislinie);
    UpDown_Oxi_Schwankung->Position_Direkt(p.Schwankung);
    UpDown_Oxi_Dauer_Entsaettigung->Position_Direkt(p.Dauer_Entsaettigung);
    Oxi_Basislinie->setText(QString::number(p.Basislinie));
    Oxi_Schwankung->setText(QString::number(p.Schwankung));
    Oxi_Dauer_Entsaettigung->setText(QString::number(p.Dauer_Entsaettigung));
    Oxi_waehrend_BD_Messung->setChecked(p.Waehrend_BD_Messung == 1);
}

void TForm_Auswertung::Statistik_Anzeigen() {
    const Seitennamen seiten[3] = {{"", "", "TxtErfolgreich", ""},
                                   {"Tag_", "Tag", "TxtTagErfolgreich", ""},
                                   {"Nacht_", "Nacht", "TxtNachtErfolgreich", ""}};
    const Auswertung::Statistik_Texte* texte[3] = {&ergebnis_.Texte_Gesamt, &ergebnis_.Texte_Tag,
                                                   &ergebnis_.Texte_Nacht};
    for (int s = 0; s < 3; ++s) {
        const Seitennamen& n = seiten[s];
        const Auswertung::Statistik_Texte& t = *texte[s];
        Label(QLatin1String(n.n))->setText(t.N);
        for (int r = 0; r < 5; ++r) {
            const Auswertung::Kennwerte_Texte& k = Werte(t, r);
            const QString* werte[4] = {&k.Minimum, &k.Mittelwert, &k.Maximum, &k.StdAbw};
            for (int c = 0; c < 4; ++c)
                Label(Wertname(n, r, c))->setText(*werte[c]);
        }
        if (s == 0)
            continue;
        const QString txt = QStringLiteral("Txt") + QLatin1String(n.txt);
        Label(txt + QStringLiteral("KlSys"))->setText(t.Kl_Sys);
        Label(txt + QStringLiteral("GrSys"))->setText(t.Gr_Sys);
        Label(txt + QStringLiteral("KlDia"))->setText(t.Kl_Dia);
        Label(txt + QStringLiteral("GrDia"))->setText(t.Gr_Dia);
        Label(txt + QStringLiteral("KlSysDatum"))->setText(t.Kl_Sys_Datum);
        Label(txt + QStringLiteral("GrSysDatum"))->setText(t.Gr_Sys_Datum);
        Label(txt + QStringLiteral("KlDiaDatum"))->setText(t.Kl_Dia_Datum);
        Label(txt + QStringLiteral("GrDiaDatum"))->setText(t.Gr_Dia_Datum);
    }
}

// The day phase the evaluation used, in the phase editors and their labels. Set directly: the editors'
// limits on what the user may click to do do not apply to the recording's own phase.
void TForm_Auswertung::Tagphase_Anzeigen() {
    const Auswertung::Tagphase& f = ergebnis_.Tagphase_Fenster;
    const int tag = 24 * 60;
    const int nacht_von = (f.Ende + 1) % tag, nacht_bis = (f.Beginn + tag - 1) % tag;
    UpDown_TagPhase_Von->Tag = f.Beginn;
    UpDown_TagPhase_Bis->Tag = f.Ende;
    UpDown_TagPhase_Von->Position_Direkt(f.Beginn);
    UpDown_TagPhase_Bis->Position_Direkt(f.Ende);
    UpDown_NachtPhase_Von->Position_Direkt(f.Ende + 1);
    UpDown_NachtPhase_Bis->Position_Direkt(nacht_bis);
    Label(QStringLiteral("TagPhase_Von"))->setText(Auswertung::Minuten_Text(f.Beginn));
    Label(QStringLiteral("TagPhase_Bis"))->setText(Auswertung::Minuten_Text(f.Ende));
    Label(QStringLiteral("NachtPhase_Von"))->setText(Auswertung::Minuten_Text(nacht_von));
    Label(QStringLiteral("NachtPhase_Bis"))->setText(Auswertung::Minuten_Text(nacht_bis));
}

void TForm_Auswertung::TagNacht_Analyse_Anzeigen() {
    const Auswertung::Analyse_Texte& a = ergebnis_.Analyse;
    const Auswertung::Analyse_Zeile* zeilen[3] = {&a.Gesamt, &a.Tag, &a.Nacht};
    const char* const bereiche[3] = {"Gesamtzeit", "TagPhase", "NachtPhase"};
    const char* const vergleich[3] = {"Gesamtzeit", "Tagphase", "Nachtphase"};
    for (int r = 0; r < 3; ++r) {
        const Auswertung::Analyse_Zeile& z = *zeilen[r];
        const QString b = QLatin1String(bereiche[r]);
        const QString kurz = r == 0 ? QStringLiteral("Gesamt") : b;
        Label(QStringLiteral("TxtSysDia") + b)->setText(z.SysDia);
        Label(QStringLiteral("TxtHF") + b)->setText(z.HF);
        Label(QStringLiteral("TxtAnzahl") + b)->setText(z.Anzahl);
        if (r > 0)
            Label(QStringLiteral("TxtGW") + b)->setText(z.GW);
        Label(QStringLiteral("TxtSysGrGW") + kurz)->setText(z.Sys_Gr_GW);
        Label(QStringLiteral("TxtDiaGrGW") + kurz)->setText(z.Dia_Gr_GW);
        Label(QStringLiteral("TxtSpO2") + b)->setText(z.SpO2);
        const QString v = QLatin1String(vergleich[r]);
        Label(QStringLiteral("Vergleich_Tabelle_BD_") + v)->setText(z.SysDia);
        Label(QStringLiteral("Vergleich_Tabelle_HF_") + v)->setText(z.HF);
        Label(QStringLiteral("Vergleich_Tabelle_SpO_") + v)->setText(z.SpO2);
    }
    Label(QStringLiteral("TxtSysDiaAbweichung"))->setText(a.SysDia_Abweichung);
    Label(QStringLiteral("TxtHFAbweichung"))->setText(a.HF_Abweichung);
    Label(QStringLiteral("TxtSpO2Abweichung"))->setText(a.SpO2_Abweichung);
    Label(QStringLiteral("Vergleich_Tabelle_BD_Abweichung"))->setText(a.SysDia_Abweichung);
    Label(QStringLiteral("Vergleich_Tabelle_HF_Abweichung"))->setText(a.HF_Abweichung);
    Label(QStringLiteral("Vergleich_Tabelle_SpO_Abweichung"))->setText(a.SpO2_Abweichung);
}
