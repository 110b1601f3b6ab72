#include "reports/ui/PrintDlg.h"
#include "reports/ui/Teileboxen.h"

#include "reports/core/Auswahl.h"
#include "reports/core/Verbindungen.h"
#include "shell/core/Definition.h"
#include "shell/core/Einstellungen_Modell.h"
#include "shell/core/Oberflaeche.h"
#include "shell/ui/DlgForm.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Main.h"
#include "shell/ui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Text::T;

namespace {

// The box's part is chosen: ticked, and not disabled itself (a disabled box keeps its tick for a later
// recording but never chooses its part).
bool Gilt(const QCheckBox* b) {
    return b->isChecked() && b->isEnabledTo(b->parentWidget());
}

// The entry for a stored name: the one shown under that name, else the one whose keyword it is (names
// stored while the lists showed keywords); -1 when none is.
int Index_Zu(const std::vector<Druck::TWahl>& liste, const QString& name) {
    if (name.isEmpty())
        return -1;
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Text == name)
            return int(i);
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Schluessel == name)
            return int(i);
    return -1;
}

QComboBox* Liste(QWidget* eltern, const char* name) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(260);
    return c;
}

} // namespace

TForm_PrintDlg::TForm_PrintDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_PrintDlg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    DlgForm::Nicht_Minimierbar(this);
    auto* haupt = new QVBoxLayout(this);
    auto* geraet = new QFormLayout;
    Label_Drucker = new QLabel(this);
    Label_Drucker->setObjectName(QStringLiteral("Label_Drucker"));
    Label_Format = new QLabel(this);
    Label_Format->setObjectName(QStringLiteral("Label_Format"));
    Label_Zufuhr = new QLabel(this);
    Label_Zufuhr->setObjectName(QStringLiteral("Label_Zufuhr"));
    ListeDrucker = Liste(this, "ListeDrucker");
    PapierFormat = Liste(this, "PapierFormat");
    Papierzufuhr = Liste(this, "Papierzufuhr");
    geraet->addRow(Label_Drucker, ListeDrucker);
    geraet->addRow(Label_Format, PapierFormat);
    geraet->addRow(Label_Zufuhr, Papierzufuhr);
    haupt->addLayout(geraet);

    Gruppe_Anzeige = new QGroupBox(this);
    Gruppe_Anzeige->setObjectName(QStringLiteral("Gruppe_Anzeige"));
    auto* l = new QVBoxLayout(Gruppe_Anzeige);
    Ausdruck_mit_Farbe = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_mit_Farbe");
    Ausdruck_mit_Vorschau = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_mit_Vorschau");
    Ausdruck_Zusammenfassung = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Zusammenfassung");
    Ausdruck_Einzelwerte_Grafik = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Einzelwerte_Grafik");
    Ausdruck_Einzelwerte_Tabelle = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Einzelwerte_Tabelle");
    Ausdruck_mit_Fehlmessungen = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_mit_Fehlmessungen", true);
    Ausdruck_Stundenmittelwerte_Grafik =
        Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Stundenmittelwerte_Grafik");
    Ausdruck_Stundenmittelwerte_Tabelle =
        Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Stundenmittelwerte_Tabelle");
    Ausdruck_Statistik = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Statistik");
    Ausdruck_Histogramme = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Histogramme");
    Ausdruck_Histogramm_Gesamt = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Histogramm_Gesamt", true);
    Ausdruck_Histogramm_Tagphase = Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Histogramm_Tagphase", true);
    Ausdruck_Histogramm_Nachtphase =
        Teileboxen::Box(Gruppe_Anzeige, l, "Ausdruck_Histogramm_Nachtphase", true);
    haupt->addWidget(Gruppe_Anzeige);

    auto* tasten = new QHBoxLayout;
    Taste_Drucken = new QPushButton(this);
    Taste_Drucken->setObjectName(QStringLiteral("Taste_Drucken"));
    Taste_Drucken->setDefault(true);
    Taste_Abbruch = new QPushButton(this);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    tasten->addStretch();
    tasten->addWidget(Taste_Drucken);
    tasten->addWidget(Taste_Abbruch);
    haupt->addLayout(tasten);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Taste_Drucken, &QPushButton::clicked, this, [this] {
        Taste_DruckenClick();
        done(Oberflaeche::Ergebnis::OK);
    });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(ListeDrucker, &QComboBox::activated, this, [this] { ListeDruckerChange(); });
    connect(PapierFormat, &QComboBox::activated, this, [this] { PapierFormatChange(); });
    connect(Papierzufuhr, &QComboBox::activated, this, [this] { PapierzufuhrChange(); });
    connect(Ausdruck_Einzelwerte_Tabelle, &QCheckBox::clicked, this,
            [this] { Ausdruck_Einzelwerte_TabelleClick(); });
    connect(Ausdruck_Histogramme, &QCheckBox::clicked, this, [this] { Ausdruck_HistogrammeClick(); });
    for (QCheckBox* b :
         {Ausdruck_mit_Farbe, Ausdruck_mit_Vorschau, Ausdruck_Zusammenfassung, Ausdruck_Einzelwerte_Grafik,
          Ausdruck_Stundenmittelwerte_Grafik, Ausdruck_Stundenmittelwerte_Tabelle, Ausdruck_Statistik,
          Ausdruck_Histogramm_Gesamt, Ausdruck_Histogramm_Tagphase, Ausdruck_Histogramm_Nachtphase})
        connect(b, &QCheckBox::clicked, this, [this] { Auswahl_Pruefen(); });
    FormCreate();
}

void TForm_PrintDlg::reject() {
    done(Oberflaeche::Ergebnis::Abbruch);
}

int TForm_PrintDlg::Anzeigen(bool histogrammseite) {
    FormShow(histogrammseite);
    return exec();
}

void TForm_PrintDlg::FormCreate() {
    ListeDrucker->addItems(Druck::Dienst().Drucker());
    ListeDrucker->setCurrentIndex(Standard_Index());
    Listen_Fuellen();
}

int TForm_PrintDlg::Standard_Index() const {
    const int i = ListeDrucker->findText(Druck::Dienst().Standarddrucker());
    return i >= 0 || ListeDrucker->count() == 0 ? i : 0;
}

void TForm_PrintDlg::Drucker_Lesen() {
    const QStringList drucker = Druck::Dienst().Drucker();
    QStringList bisher;
    for (int i = 0; i < ListeDrucker->count(); ++i)
        bisher << ListeDrucker->itemText(i);
    if (drucker == bisher)
        return;
    const QString gezeigt = ListeDrucker->currentText();
    ListeDrucker->clear();
    ListeDrucker->addItems(drucker);
    int i = ListeDrucker->findText(gezeigt);
    if (i < 0)
        i = Standard_Index();
    ListeDrucker->setCurrentIndex(i);
    Listen_Fuellen();
}

void TForm_PrintDlg::Texte_Setzen() {
    Gruppe_Anzeige->setTitle(T("Form_Einstellungen", "Gruppe_Anzeige"));
    Ausdruck_mit_Farbe->setText(T("Form_Einstellungen", "Ausdruck_mit_Farbe"));
    Ausdruck_mit_Vorschau->setText(T("Form_Einstellungen", "Ausdruck_mit_Vorschau"));
    Ausdruck_Zusammenfassung->setText(T("Form_Einstellungen", "Ausdruck_Zusammenfassung"));
    Ausdruck_Einzelwerte_Grafik->setText(T("Form_Einstellungen", "Ausdruck_Einzelwerte_Grafik"));
    Ausdruck_Einzelwerte_Tabelle->setText(T("Form_Einstellungen", "Ausdruck_Einzelwerte_Tabelle"));
    Ausdruck_mit_Fehlmessungen->setText(T("Form_Einstellungen", "Ausdruck_mit_Fehlmessungen"));
    Ausdruck_Stundenmittelwerte_Grafik->setText(
        T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Grafik"));
    Ausdruck_Stundenmittelwerte_Tabelle->setText(
        T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Tabelle"));
    Ausdruck_Statistik->setText(T("Form_Einstellungen", "Ausdruck_Statistik"));
    Ausdruck_Histogramme->setText(T("Neue_Texte_2", "Histogramme"));
    Ausdruck_Histogramm_Gesamt->setText(T("Form_Auswertung", "Label_Gesamtzeit"));
    Ausdruck_Histogramm_Tagphase->setText(T("Form_Auswertung", "Label_Tagphase"));
    Ausdruck_Histogramm_Nachtphase->setText(T("Form_Auswertung", "Label_Nachtphase"));
    Label_Drucker->setText(T("Form_PrintDlg", "Label_Drucker"));
    Label_Format->setText(T("Form_PrintDlg", "Label_Format"));
    Label_Zufuhr->setText(T("Form_PrintDlg", "Label_Zufuhr"));
    setWindowTitle(T("Form_PrintDlg", "Titel"));
    Taste_Drucken->setText(T("Form_PrintDlg", "Taste_Drucken"));
    Taste_Abbruch->setText(T("Form_PrintDlg", "Taste_Abbrechen"));
}

void TForm_PrintDlg::FormShow(bool histogrammseite) {
    Texte_Setzen();

    // 1 to 4: the ticks
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    Teileboxen::Oder(Ausdruck_mit_Farbe, w.Ausdruck_Farbe);
    Teileboxen::Oder(Ausdruck_mit_Vorschau, w.Ausdruck_Vorschau);
    Teileboxen::Oder(Ausdruck_Zusammenfassung, w.Ausdruck_Zusammenfassung);
    Teileboxen::Oder(Ausdruck_Einzelwerte_Grafik, w.Ausdruck_Einzelwerte_Grafik);
    Teileboxen::Oder(Ausdruck_Einzelwerte_Tabelle, w.Ausdruck_Einzelwerte_Tabelle);
    // the settings enable their box exactly when their table box is ticked
    Ausdruck_mit_Fehlmessungen->setEnabled(w.Ausdruck_Einzelwerte_Tabelle);
    Teileboxen::Oder(Ausdruck_mit_Fehlmessungen, w.Ausdruck_Mit_Fehlermeldungen);
    Teileboxen::Oder(Ausdruck_Stundenmittelwerte_Grafik, w.Ausdruck_Stundenmittelwerte_Grafik);
    Teileboxen::Oder(Ausdruck_Stundenmittelwerte_Tabelle, w.Ausdruck_Stundenmittelwerte_Tabelle);
    Teileboxen::Oder(Ausdruck_Statistik, w.Ausdruck_Statistik);
    Teileboxen::Oder(Ausdruck_Histogramme, w.Ausdruck_Histogramme);
    const bool histogramme = Ausdruck_Histogramme->isChecked();
    for (QCheckBox* b :
         {Ausdruck_Histogramm_Gesamt, Ausdruck_Histogramm_Tagphase, Ausdruck_Histogramm_Nachtphase})
        b->setEnabled(histogramme);
    if (histogrammseite) {
        for (QCheckBox* b : {Ausdruck_Histogramme, Ausdruck_Histogramm_Gesamt, Ausdruck_Histogramm_Tagphase,
                             Ausdruck_Histogramm_Nachtphase})
            b->setEnabled(true);
        Teileboxen::Oder(Ausdruck_Histogramm_Gesamt, w.Ausdruck_Histogramm_Gesamt);
        Teileboxen::Oder(Ausdruck_Histogramm_Tagphase, w.Ausdruck_Histogramm_Tagphase);
        Teileboxen::Oder(Ausdruck_Histogramm_Nachtphase, w.Ausdruck_Histogramme_Nachtphase);
    } else {
        for (QCheckBox* b : {Ausdruck_Histogramme, Ausdruck_Histogramm_Gesamt, Ausdruck_Histogramm_Tagphase,
                             Ausdruck_Histogramm_Nachtphase})
            b->setEnabled(false);
    }

    // 5
    for (QWidget* e : std::initializer_list<QWidget*>{Label_Drucker, Label_Format, Label_Zufuhr, ListeDrucker,
                                                      PapierFormat, Papierzufuhr})
        e->setEnabled(true);
    if (Form_Main && Form_Main->Taste_Drucken) {
        Taste_Drucken->setText(Form_Main->Taste_Drucken->text());
        Taste_Drucken->setIcon(Form_Main->Taste_Drucken->icon());
    } // else the dialog's own caption (Texte_Setzen)

    // 6: the printer last chosen; one that no longer exists gives way to the default queue (else the
    // first), said aloud. With no queue at all the stored name stays for when one is set up again.
    Drucker_Lesen();
    Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Bearbeiten();
    if (ListeDrucker->count() == 0) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Kein_Drucker_Eingerichtet"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
    } else if (e.DruckerName.isEmpty()) {
        e.DruckerName = ListeDrucker->currentText();
    } else if (ListeDrucker->currentText() != e.DruckerName) {
        const int i = ListeDrucker->findText(e.DruckerName);
        if (i >= 0) {
            ListeDrucker->setCurrentIndex(i);
            Listen_Fuellen();
        } else {
            const QString alt = e.DruckerName;
            e.DruckerName = ListeDrucker->currentText();
            Oberflaeche::Dialog_Anzeigen(Berichte::Texte_Einsetzen(T("MELDUNG", "Drucker_Ersetzt"),
                                                                   {alt, ListeDrucker->currentText()}),
                                         Oberflaeche::Information, Oberflaeche::Tasten::OK);
        }
    }
    if (ListeDrucker->currentText().isEmpty())
        ListeDrucker->setCurrentIndex(-1);

    // 7 and 8: a stored name the lists no longer hold matches nothing, the queue's default stays
    if (const int i = Index_Zu(angaben_.Formate, e.PapierFormat); i >= 0)
        PapierFormat->setCurrentIndex(i);
    Zufuhr_Waehlen();
    Zufuhr_Sichtbar();
    Wahl_Veroeffentlichen();
    // 9
    Auswahl_Pruefen();
}

void TForm_PrintDlg::Wahl_Veroeffentlichen() {
    const Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Werte();
    Definition::Drucker_Name = e.DruckerName;
    Definition::Papier_Format = e.PapierFormat;
    Definition::Papier_Zufuhr = e.PapierZufuhr;
}

void TForm_PrintDlg::Listen_Fuellen() {
    angaben_ = {};
    if (!ListeDrucker->currentText().isEmpty()) {
        try {
            angaben_ = Druck::Dienst().Angaben(ListeDrucker->currentText());
        } catch (const Druck::EDruck_Fehler&) {
            // a queue gone since the list was read offers nothing; the job says so if it is chosen
        }
    }
    PapierFormat->clear();
    for (const Druck::TWahl& w : angaben_.Formate)
        PapierFormat->addItem(w.Text);
    PapierFormat->setCurrentIndex(
        PapierFormat->findText(Druck::Text_Zu(angaben_.Formate, angaben_.Standard_Format)));
    Papierzufuhr->clear();
    for (const Druck::TWahl& w : angaben_.Zufuhren)
        Papierzufuhr->addItem(w.Text);
    Papierzufuhr->setCurrentIndex(PrintDlg_Papierzufuhr_Index());
}

int TForm_PrintDlg::PrintDlg_Papierzufuhr_Index() const {
    for (size_t i = 0; i < angaben_.Zufuhren.size(); ++i)
        if (angaben_.Zufuhren[i].Schluessel == angaben_.Standard_Zufuhr)
            return int(i);
    return -1;
}

void TForm_PrintDlg::Zufuhr_Waehlen() {
    Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Bearbeiten();
    Papierzufuhr->setCurrentIndex(Index_Zu(angaben_.Zufuhren, e.PapierZufuhr));
    if (Papierzufuhr->currentIndex() < 0) {
        Papierzufuhr->setCurrentIndex(PrintDlg_Papierzufuhr_Index());
        if (Papierzufuhr->currentIndex() < 0)
            e.PapierZufuhr.clear();
    }
}

void TForm_PrintDlg::Zufuhr_Sichtbar() {
    const bool da = Papierzufuhr->count() > 0;
    Papierzufuhr->setVisible(da);
    Label_Zufuhr->setVisible(da);
}

void TForm_PrintDlg::ListeDruckerChange() {
    if (ListeDrucker->currentText().isEmpty()) {
        ListeDrucker->setCurrentIndex(-1);
    } else {
        Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Bearbeiten();
        e.DruckerName = ListeDrucker->currentText();
        Listen_Fuellen();
        if (const int i = Index_Zu(angaben_.Formate, e.PapierFormat); i >= 0)
            PapierFormat->setCurrentIndex(i);
        else
            e.PapierFormat.clear();
        Zufuhr_Waehlen();
        Zufuhr_Sichtbar();
        Wahl_Veroeffentlichen();
    }
    Auswahl_Pruefen();
}

void TForm_PrintDlg::PapierFormatChange() {
    Einstellungen_Modell::Bearbeiten().PapierFormat = PapierFormat->currentText();
    Wahl_Veroeffentlichen();
    Auswahl_Pruefen();
}

void TForm_PrintDlg::PapierzufuhrChange() {
    Einstellungen_Modell::Bearbeiten().PapierZufuhr = Papierzufuhr->currentText();
    Wahl_Veroeffentlichen();
    Auswahl_Pruefen();
}

bool TForm_PrintDlg::Geraet_Gewaehlt() const {
    return ListeDrucker->currentIndex() >= 0 && PapierFormat->currentIndex() >= 0 &&
           (Papierzufuhr->count() == 0 || Papierzufuhr->currentIndex() >= 0);
}

void TForm_PrintDlg::Auswahl_Pruefen() {
    // a part is chosen when it would print with its tables filled; a disabled box chooses nothing
    const bool teil = !Berichte::Berichte_Auswaehlen(Teile(), 2, 2).isEmpty();
    Taste_Drucken->setEnabled(teil && (Ausdruck_mit_Vorschau->isChecked() || Geraet_Gewaehlt()));
}

void TForm_PrintDlg::Ausdruck_Einzelwerte_TabelleClick() {
    Ausdruck_mit_Fehlmessungen->setEnabled(Ausdruck_Einzelwerte_Tabelle->isChecked());
    Auswahl_Pruefen();
}

void TForm_PrintDlg::Ausdruck_HistogrammeClick() {
    const bool an = Ausdruck_Histogramme->isChecked();
    for (QCheckBox* b :
         {Ausdruck_Histogramm_Gesamt, Ausdruck_Histogramm_Tagphase, Ausdruck_Histogramm_Nachtphase})
        b->setEnabled(an);
    Auswahl_Pruefen();
}

void TForm_PrintDlg::Taste_DruckenClick() {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Farbe = Ausdruck_mit_Farbe->isChecked();
    w.Ausdruck_Vorschau = Ausdruck_mit_Vorschau->isChecked();
    w.Ausdruck_Zusammenfassung = Ausdruck_Zusammenfassung->isChecked();
    w.Ausdruck_Einzelwerte_Grafik = Ausdruck_Einzelwerte_Grafik->isChecked();
    w.Ausdruck_Einzelwerte_Tabelle = Ausdruck_Einzelwerte_Tabelle->isChecked();
    w.Ausdruck_Mit_Fehlermeldungen = Ausdruck_mit_Fehlmessungen->isChecked();
    w.Ausdruck_Stundenmittelwerte_Grafik = Ausdruck_Stundenmittelwerte_Grafik->isChecked();
    w.Ausdruck_Stundenmittelwerte_Tabelle = Ausdruck_Stundenmittelwerte_Tabelle->isChecked();
    w.Ausdruck_Statistik = Ausdruck_Statistik->isChecked();
    w.Ausdruck_Histogramme = Ausdruck_Histogramme->isChecked();
    w.Ausdruck_Histogramm_Gesamt = Ausdruck_Histogramm_Gesamt->isChecked();
    w.Ausdruck_Histogramm_Tagphase = Ausdruck_Histogramm_Tagphase->isChecked();
    w.Ausdruck_Histogramme_Nachtphase = Ausdruck_Histogramm_Nachtphase->isChecked();
    Definition::Mit_Fehlmessungen = Ausdruck_mit_Fehlmessungen->isChecked() ? 1 : 0;
}

Einstellungen_Modell::Berichtsteile TForm_PrintDlg::Teile() const {
    Einstellungen_Modell::Berichtsteile t;
    t.Farbe = Ausdruck_mit_Farbe->isChecked();
    t.Vorschau = Ausdruck_mit_Vorschau->isChecked();
    t.Zusammenfassung = Gilt(Ausdruck_Zusammenfassung);
    t.Einzelwerte_Grafik = Gilt(Ausdruck_Einzelwerte_Grafik);
    t.Einzelwerte_Tabelle = Gilt(Ausdruck_Einzelwerte_Tabelle);
    t.Mit_Fehlmessungen = Ausdruck_mit_Fehlmessungen->isChecked();
    t.Stundenmittelwerte_Grafik = Gilt(Ausdruck_Stundenmittelwerte_Grafik);
    t.Stundenmittelwerte_Tabelle = Gilt(Ausdruck_Stundenmittelwerte_Tabelle);
    t.Statistik = Gilt(Ausdruck_Statistik);
    t.Histogramme = Gilt(Ausdruck_Histogramme);
    t.Histogramm_Gesamt = Gilt(Ausdruck_Histogramm_Gesamt);
    t.Histogramm_Tagphase = Gilt(Ausdruck_Histogramm_Tagphase);
    t.Histogramm_Nachtphase = Gilt(Ausdruck_Histogramm_Nachtphase);
    return t;
}

QString TForm_PrintDlg::Drucker() const {
    return ListeDrucker->currentIndex() >= 0 ? ListeDrucker->currentText() : QString();
}

Druck::TAuftrag_Optionen TForm_PrintDlg::Optionen() const {
    Druck::TAuftrag_Optionen o;
    if (const int i = PapierFormat->currentIndex(); i >= 0 && size_t(i) < angaben_.Formate.size())
        o.Format = angaben_.Formate[size_t(i)].Schluessel;
    if (const int i = Papierzufuhr->currentIndex(); i >= 0 && size_t(i) < angaben_.Zufuhren.size())
        o.Zufuhr = angaben_.Zufuhren[size_t(i)].Schluessel;
    return o;
}
