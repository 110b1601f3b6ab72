#include "reports/ui/PrintDlg.h"

#include "reports/ui/Teiledialog.h"

#include "reports/core/Feldbindungen.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/DlgForm.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/ui/Teileboxen.h"
#include "basis/core/Text.h"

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

    const TTeiledialog t = Teiledialog_Anlegen(*this, *haupt, TTeileboxen::Art::Ausdruck);
    Gruppe_Anzeige = t.Gruppe;
    Ausdruck_Boxen = t.Boxen;
    Taste_Drucken = t.Ausfuehren;
    Taste_Abbruch = t.Abbruch;

    connect(Taste_Drucken, &QPushButton::clicked, this, [this] {
        Taste_DruckenClick();
        done(Oberflaeche::Ergebnis::OK);
    });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(ListeDrucker, &QComboBox::activated, this, [this] { ListeDruckerChange(); });
    connect(PapierFormat, &QComboBox::activated, this, [this] { PapierFormatChange(); });
    connect(Papierzufuhr, &QComboBox::activated, this, [this] { PapierzufuhrChange(); });
    connect(Ausdruck_Boxen, &TTeileboxen::Geaendert, this, [this] { Auswahl_Pruefen(); });
    FormCreate();
}

void TForm_PrintDlg::reject() {
    if (geoeffnet_mit_) {
        Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Bearbeiten();
        e.DruckerName = geoeffnet_mit_->Drucker;
        e.PapierFormat = geoeffnet_mit_->Format;
        // the name the queue shows now for the stored bin stays: it names that bin if it goes
        if (e.PapierZufuhr != geoeffnet_mit_->Zufuhr)
            e.PapierZufuhr_Name = geoeffnet_mit_->Zufuhr_Name;
        e.PapierZufuhr = geoeffnet_mit_->Zufuhr;
    }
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
}

void TForm_PrintDlg::Texte_Setzen() {
    Gruppe_Anzeige->setTitle(T("Form_Einstellungen", "Gruppe_Anzeige"));
    Ausdruck_Boxen->Texte_Setzen();
    Label_Drucker->setText(T("Form_PrintDlg", "Label_Drucker"));
    Label_Format->setText(T("Form_PrintDlg", "Label_Format"));
    Label_Zufuhr->setText(T("Form_PrintDlg", "Label_Zufuhr"));
    setWindowTitle(T("Form_PrintDlg", "Titel"));
    Taste_Drucken->setText(T("Form_PrintDlg", "Taste_Drucken"));
    Taste_Abbruch->setText(T("Form_PrintDlg", "Taste_Abbrechen"));
}

void TForm_PrintDlg::FormShow(bool histogrammseite) {
    {
        const Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Werte();
        geoeffnet_mit_ = Druckwahl{e.DruckerName, e.PapierFormat, e.PapierZufuhr, e.PapierZufuhr_Name};
    }
    Texte_Setzen();

    // 1 to 4: the ticks; the histograms only where the evaluation shows them
    Ausdruck_Boxen->Einstellungen_Hinzufuegen(Einstellungen_Modell::Ausdruck_Teile(), histogrammseite);
    if (histogrammseite)
        for (QCheckBox* b : {Ausdruck_Boxen->Histogramm_Gesamt, Ausdruck_Boxen->Histogramm_Tagphase,
                             Ausdruck_Boxen->Histogramm_Nachtphase})
            b->setEnabled(true);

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
    // what the queue offers now: a paper or bin taken out of it meanwhile is no longer offered
    Listen_Fuellen();

    // 7 and 8: a stored paper the list no longer holds matches nothing, the queue's default stays; a
    // stored bin it no longer holds is said, and none is taken in its place
    Format_Waehlen(false);
    Zufuhr_Waehlen(true);
    Zufuhr_Sichtbar();
    Ohne_Papier_Melden();
    // 9
    Auswahl_Pruefen();
}

void TForm_PrintDlg::Ohne_Papier_Melden() {
    if (ListeDrucker->currentIndex() >= 0 && angaben_.Formate.empty())
        Oberflaeche::Dialog_Anzeigen(Berichte::Texte_Einsetzen(T("MELDUNG", "Drucker_Ohne_Papierformat"),
                                                               {ListeDrucker->currentText()}),
                                     Oberflaeche::Information, Oberflaeche::Tasten::OK);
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

void TForm_PrintDlg::Format_Waehlen(bool sonst_leeren) {
    if (angaben_.Formate.empty())
        return; // no queue, or one whose offer is not known: the paper chosen last stays
    QString& format = Einstellungen_Modell::Bearbeiten().PapierFormat;
    if (const int i = Druck::Index_Zu(angaben_.Formate, format); i >= 0) {
        PapierFormat->setCurrentIndex(i);
        format = angaben_.Formate[size_t(i)].Schluessel; // a name stored by an older version
    } else if (sonst_leeren) {
        format.clear();
    }
}

void TForm_PrintDlg::Zufuhr_Waehlen(bool geoeffnet) {
    if (angaben_.Formate.empty())
        return; // no queue, or one whose offer is not known: the bin chosen last stays
    const Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Werte();
    if (const int i = Druck::Index_Zu(angaben_.Zufuhren, e.PapierZufuhr); i >= 0) {
        Papierzufuhr->setCurrentIndex(i);
        Zufuhr_Merken(i); // its keyword also where an older version stored its name
        return;
    }
    if (geoeffnet && !e.PapierZufuhr.isEmpty() && !angaben_.Zufuhren.empty()) {
        // the queue chosen last no longer offers the bin chosen last: the job waits for the user's choice
        // rather than go to another bin, and the stored bin stays until one is chosen. The queue's list no
        // longer names it: it is named as it was shown when it was chosen.
        Papierzufuhr->setCurrentIndex(-1);
        const QString name = e.PapierZufuhr_Name.isEmpty() ? e.PapierZufuhr : e.PapierZufuhr_Name;
        Oberflaeche::Dialog_Anzeigen(Berichte::Texte_Einsetzen(T("MELDUNG", "Zufuhr_Nicht_Angeboten"),
                                                               {ListeDrucker->currentText(), name}),
                                     Oberflaeche::Information, Oberflaeche::Tasten::OK);
        return;
    }
    // no bin stored, a queue without bins, or another printer chosen in the dialog: the queue's default
    // bin (or none), in sight in the list; the setting names none
    Papierzufuhr->setCurrentIndex(PrintDlg_Papierzufuhr_Index());
    Zufuhr_Merken(-1);
}

void TForm_PrintDlg::Zufuhr_Merken(int i) {
    Einstellungen_Speicher::Werte& e = Einstellungen_Modell::Bearbeiten();
    const bool da = i >= 0 && size_t(i) < angaben_.Zufuhren.size();
    e.PapierZufuhr = da ? angaben_.Zufuhren[size_t(i)].Schluessel : QString();
    e.PapierZufuhr_Name = da ? angaben_.Zufuhren[size_t(i)].Text : QString();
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
        Format_Waehlen(true);
        Zufuhr_Waehlen(false);
        Zufuhr_Sichtbar();
        Ohne_Papier_Melden();
    }
    Auswahl_Pruefen();
}

void TForm_PrintDlg::PapierFormatChange() {
    Einstellungen_Modell::Bearbeiten().PapierFormat = Optionen().Format;
    Auswahl_Pruefen();
}

void TForm_PrintDlg::PapierzufuhrChange() {
    Zufuhr_Merken(Papierzufuhr->currentIndex());
    Auswahl_Pruefen();
}

bool TForm_PrintDlg::Geraet_Gewaehlt() const {
    return ListeDrucker->currentIndex() >= 0 && PapierFormat->currentIndex() >= 0 &&
           (Papierzufuhr->count() == 0 || Papierzufuhr->currentIndex() >= 0);
}

void TForm_PrintDlg::Auswahl_Pruefen() {
    // a disabled box chooses nothing; a queue is printed to only on one of its paper formats, also from
    // the preview; with no queue at all the report can still be shown in the preview
    const bool nur_vorschau = ListeDrucker->count() == 0 && Ausdruck_Boxen->Vorschau->isChecked();
    Taste_Drucken->setEnabled(Teile().Gewaehlt() && (Geraet_Gewaehlt() || nur_vorschau));
}

void TForm_PrintDlg::Taste_DruckenClick() {
    const Einstellungen_Modell::Berichtsteile t = Ausdruck_Boxen->Ticks();
    Einstellungen_Modell::Bearbeiten().Ausdruck_Teile = t;
}

Einstellungen_Modell::Berichtsteile TForm_PrintDlg::Teile() const {
    return Ausdruck_Boxen->Teile();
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
