// The settings window's controls: the four pages and their groups.
#include "platform/ui/Eingabefeld.h"
#include "platform/ui/UpDown.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Teileboxen.h"

#include "basis/core/Text.h"
#include "basis/core/Vorgaben.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QValidator>
#include <QVBoxLayout>

using Steuerelemente::TUpDown;

namespace {

// A field whose text goes into the GDT files or onto the reports keeps only what code page 1252 holds.
void Speicherbar(QLineEdit* e) {
    Eingabefeld::Speicherbar_Machen(e, Eingabefeld::Zeichen::Alle,
                                    [] { return Text::T("MELDUNG", "Zeichen_weggelassen"); });
}

// The characters of a GDT code (TForm_Einstellungen::Kuerzel_Aenderung). A change, typed or pasted, is
// taken whole or refused whole with a hint that says so: a code with a character left out would be
// another code. A key typed into a full code types over the character at the cursor; one after the
// fourth place is refused without a word (the code is only full).
class TKuerzel_Regel : public QValidator {
public:
    explicit TKuerzel_Regel(QLineEdit* feld) : QValidator(feld), feld_(feld), vorher_(feld->text()) {
        // the text before a change: every change taken, and every value the program puts in
        connect(feld, &QLineEdit::textChanged, this, [this](const QString& text) { vorher_ = text; });
    }
    State validate(QString& text, int& stelle) const override {
        switch (TForm_Einstellungen::Kuerzel_Aenderung(vorher_, text, stelle)) {
        case TForm_Einstellungen::Kuerzel_Pruefung::Genommen:
            return Acceptable;
        case TForm_Einstellungen::Kuerzel_Pruefung::Voll:
            return Invalid;
        case TForm_Einstellungen::Kuerzel_Pruefung::Abgelehnt:
            break;
        }
        Eingabefeld::Hinweis_Zeigen(feld_, Text::T("MELDUNG", "GDT_Kuerzel_abgelehnt"));
        return Invalid;
    }

private:
    QLineEdit* feld_;
    QString vorher_;
};

// A GDT code's edit: a plain line edit under the rule above, which sees every change whole (an input
// mask would drop characters of a paste before any rule sees them).
void Kuerzelfeld(QLineEdit* e) {
    e->setValidator(new TKuerzel_Regel(e));
}

} // namespace

namespace {

constexpr int kBreite = 791;
constexpr int kHoehe = 489;

template <typename T> T* Neu(QWidget* eltern, const char* name, const QString& text = QString()) {
    auto* w = new T(eltern);
    w->setObjectName(QLatin1String(name));
    if constexpr (requires { w->setText(text); })
        if (!text.isEmpty())
            w->setText(text);
    return w;
}

QGroupBox* Gruppe(QWidget* eltern, const char* name) {
    auto* g = new QGroupBox(eltern);
    g->setObjectName(QLatin1String(name));
    return g;
}

// A label showing a directory: sunken, eliding nothing, the full path also as its hint.
QLabel* Verzeichnis_Anzeige(QWidget* eltern, const char* name) {
    QLabel* l = Neu<QLabel>(eltern, name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The value shown beside a spinner.
QLabel* Wert_Anzeige(QWidget* eltern, const char* name, int breite) {
    QLabel* l = Neu<QLabel>(eltern, name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedSize(breite, 24);
    return l;
}

TUpDown* Spinner(QWidget* eltern, const char* name, int min, int max, int schritt, int position) {
    auto* u = new TUpDown(eltern);
    u->setObjectName(QLatin1String(name));
    u->Bereich_Setzen(min, max);
    u->Increment = schritt;
    u->Position_Direkt(position);
    u->setFixedHeight(24);
    return u;
}

// A value label with its spinner at its right edge.
QWidget* Mit_Spinner(QWidget* eltern, QLabel* wert, TUpDown* spinner) {
    auto* w = new QWidget(eltern);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    wert->setParent(w);
    spinner->setParent(w);
    h->addWidget(wert);
    h->addWidget(spinner);
    h->addStretch(1);
    return w;
}

QVBoxLayout* Spalte(QWidget* w, int abstand = 2) {
    auto* v = new QVBoxLayout(w);
    v->setSpacing(abstand);
    return v;
}

} // namespace

TForm_Einstellungen::TForm_Einstellungen(QWidget* parent) : TEingebettetes_Formular(parent, kBreite, kHoehe) {
    setObjectName(QStringLiteral("Form_Einstellungen"));
    Aufbauen();
    Verbinden();
}

void TForm_Einstellungen::Aufbauen() {
    auto* rahmen = new QVBoxLayout(AktFormular);
    rahmen->setContentsMargins(8, 8, 8, 8);
    Seiten = Neu<QTabWidget>(AktFormular, "Seiten");
    // in a lower window the pages scroll; Save and Cancel stay in sight below them
    rahmen->addWidget(Einbettung::Rollbereich(Seiten, AktFormular), 1);

    // ---- page System ----
    Seite_System = Neu<QWidget>(Seiten, "Seite_System");
    {
        auto* raster = new QHBoxLayout(Seite_System);
        Gruppe_System = Gruppe(Seite_System, "Gruppe_System");
        auto* g = new QGridLayout(Gruppe_System);
        Scan_Automatisch = Neu<QCheckBox>(Gruppe_System, "Scan_Automatisch");
        Label_Rekorder_Anschluss = Neu<QLabel>(Gruppe_System, "Label_Rekorder_Anschluss");
        Rekorder_Anschluss = Neu<QComboBox>(Gruppe_System, "Rekorder_Anschluss");
        Rekorder_Anschluss2_Aktiv = Neu<QCheckBox>(Gruppe_System, "Rekorder_Anschluss2_Aktiv");
        Label_Rekorder_Anschluss_2 = Neu<QLabel>(Gruppe_System, "Label_Rekorder_Anschluss_2");
        Rekorder_Anschluss_2 = Neu<QComboBox>(Gruppe_System, "Rekorder_Anschluss_2");
        Label_Verzeichnis_Datenbank = Neu<QLabel>(Gruppe_System, "Label_Verzeichnis_Datenbank");
        Verzeichnis_Datenbank = Verzeichnis_Anzeige(Gruppe_System, "Verzeichnis_Datenbank");
        Taste_Datenbank_Auswahl =
            Neu<QPushButton>(Gruppe_System, "Taste_Datenbank_Auswahl", QStringLiteral("..."));
        Taste_Datenbank_Auswahl->setFixedWidth(32);
        Taste_Export = Neu<QPushButton>(Gruppe_System, "Taste_Export");
        Taste_Import = Neu<QPushButton>(Gruppe_System, "Taste_Import");
        for (QComboBox* c : {Rekorder_Anschluss, Rekorder_Anschluss_2})
            c->setMinimumWidth(160);
        g->addWidget(Scan_Automatisch, 0, 0, 1, 3);
        g->addWidget(Label_Rekorder_Anschluss, 1, 0);
        g->addWidget(Rekorder_Anschluss, 1, 1, 1, 2);
        // the second port with its switch in front of its label
        auto* zweiter = new QHBoxLayout;
        zweiter->setSpacing(4);
        zweiter->addWidget(Rekorder_Anschluss2_Aktiv);
        zweiter->addWidget(Label_Rekorder_Anschluss_2, 1);
        g->addLayout(zweiter, 2, 0);
        g->addWidget(Rekorder_Anschluss_2, 2, 1, 1, 2);
        g->setRowMinimumHeight(3, 12);
        g->setRowMinimumHeight(4, 0);
        g->addWidget(Label_Verzeichnis_Datenbank, 5, 0, 1, 3);
        g->addWidget(Verzeichnis_Datenbank, 6, 0, 1, 2);
        g->addWidget(Taste_Datenbank_Auswahl, 6, 2);
        auto* sicherung = new QHBoxLayout;
        sicherung->addWidget(Taste_Export);
        sicherung->addWidget(Taste_Import);
        g->addLayout(sicherung, 7, 0, 1, 3);
        g->setRowStretch(8, 1);
        g->setColumnStretch(1, 1);

        GroupBox1 = Gruppe(Seite_System, "GroupBox1");
        auto* s = new QGridLayout(GroupBox1);
        Label_Sprache = Neu<QLabel>(GroupBox1, "Label_Sprache");
        Sprache = Neu<QComboBox>(GroupBox1, "Sprache");
        Label_Datumsformat = Neu<QLabel>(GroupBox1, "Label_Datumsformat");
        Datumsformat = Neu<QComboBox>(GroupBox1, "Datumsformat");
        Datumsformat->addItems(Einstellungen_Modell::Datumsformate());
        Label_Zeitformat = Neu<QLabel>(GroupBox1, "Label_Zeitformat");
        Zeitformat = Neu<QComboBox>(GroupBox1, "Zeitformat");
        Zeitformat->addItems(Einstellungen_Modell::Zeitformate());
        s->addWidget(Label_Sprache, 0, 0);
        s->addWidget(Sprache, 0, 1);
        s->addWidget(Label_Datumsformat, 1, 0);
        s->addWidget(Datumsformat, 1, 1);
        s->addWidget(Label_Zeitformat, 2, 0);
        s->addWidget(Zeitformat, 2, 1);
        s->setColumnStretch(1, 1);

        Gruppe_Info = Gruppe(Seite_System, "Gruppe_Info");
        auto* i = Spalte(Gruppe_Info, 8);
        Info_Titel = Neu<QLabel>(Gruppe_Info, "Info_Titel");
        QFont fett = Info_Titel->font();
        fett.setBold(true);
        Info_Titel->setFont(fett);
        Label_Info = Neu<QLabel>(Gruppe_Info, "Label_Info");
        Label_Info->setWordWrap(true);
        i->addWidget(Info_Titel);
        i->addWidget(Label_Info);
        i->addStretch(1);

        auto* rechts = new QVBoxLayout;
        rechts->addWidget(GroupBox1);
        rechts->addWidget(Gruppe_Info, 1);
        raster->addWidget(Gruppe_System, 1);
        raster->addLayout(rechts, 1);
    }
    Seiten->addTab(Seite_System, QString());

    // ---- page GDT ----
    Seite_GDT = Neu<QWidget>(Seiten, "Seite_GDT");
    {
        Gruppe_GDT_Betrieb = Gruppe(Seite_GDT, "Gruppe_GDT_Betrieb");
        auto* b = Spalte(Gruppe_GDT_Betrieb);
        GDT_Betrieb_Aktiv = Neu<QRadioButton>(Gruppe_GDT_Betrieb, "GDT_Betrieb_Aktiv");
        GDT_Betrieb_Inaktiv = Neu<QRadioButton>(Gruppe_GDT_Betrieb, "GDT_Betrieb_Inaktiv");
        GDT_Manuelle_Pat_Neuaufnahme = Neu<QCheckBox>(Gruppe_GDT_Betrieb, "GDT_Manuelle_Pat_Neuaufnahme");
        b->addWidget(GDT_Betrieb_Aktiv);
        b->addWidget(GDT_Betrieb_Inaktiv);
        b->addWidget(GDT_Manuelle_Pat_Neuaufnahme);

        Gruppe_GDT_ID = Gruppe(Seite_GDT, "Gruppe_GDT_ID");
        auto* id = new QGridLayout(Gruppe_GDT_ID);
        Label_GDT_Programmname = Neu<QLabel>(Gruppe_GDT_ID, "Label_GDT_Programmname");
        GDT_Programmname = Neu<QLineEdit>(Gruppe_GDT_ID, "GDT_Programmname");
        Eingabefeld::Grenze_Setzen(GDT_Programmname, 20);
        Label_GDT_ID = Neu<QLabel>(Gruppe_GDT_ID, "Label_GDT_ID");
        GDT_ID = Neu<QLineEdit>(Gruppe_GDT_ID, "GDT_ID");
        Eingabefeld::Grenze_Setzen(GDT_ID, 8);
        Label_GDT_Version = Neu<QLabel>(Gruppe_GDT_ID, "Label_GDT_Version");
        GDT_Version = Neu<QLineEdit>(Gruppe_GDT_ID, "GDT_Version");
        Eingabefeld::Grenze_Setzen(GDT_Version, 10);
        for (QLineEdit* e : {GDT_Programmname, GDT_ID, GDT_Version})
            Speicherbar(e);
        id->addWidget(Label_GDT_Programmname, 0, 0);
        id->addWidget(GDT_Programmname, 0, 1);
        id->addWidget(Label_GDT_ID, 1, 0);
        id->addWidget(GDT_ID, 1, 1);
        id->addWidget(Label_GDT_Version, 2, 0);
        id->addWidget(GDT_Version, 2, 1);

        Gruppe_GDT_Zeichensatz = Gruppe(Seite_GDT, "Gruppe_GDT_Zeichensatz");
        auto* z = Spalte(Gruppe_GDT_Zeichensatz);
        GDT_Zeichensatz_ASCII =
            Neu<QRadioButton>(Gruppe_GDT_Zeichensatz, "GDT_Zeichensatz_ASCII", QStringLiteral("ASCII"));
        GDT_Zeichensatz_ANSI =
            Neu<QRadioButton>(Gruppe_GDT_Zeichensatz, "GDT_Zeichensatz_ANSI", QStringLiteral("ANSI"));
        z->addWidget(GDT_Zeichensatz_ASCII);
        z->addWidget(GDT_Zeichensatz_ANSI);

        Gruppe_GDT_Dateinamen = Gruppe(Seite_GDT, "Gruppe_GDT_Dateinamen");
        auto* n = new QGridLayout(Gruppe_GDT_Dateinamen);
        Label_GDT_Geraetekuerzel = Neu<QLabel>(Gruppe_GDT_Dateinamen, "Label_GDT_Geraetekuerzel");
        GDT_Geraete_Kuerzel = Neu<QLineEdit>(Gruppe_GDT_Dateinamen, "GDT_Geraete_Kuerzel");
        Label_GDT_EDVKuerzel = Neu<QLabel>(Gruppe_GDT_Dateinamen, "Label_GDT_EDVKuerzel");
        GDT_EDV_Kuerzel = Neu<QLineEdit>(Gruppe_GDT_Dateinamen, "GDT_EDV_Kuerzel");
        for (QLineEdit* e : {GDT_Geraete_Kuerzel, GDT_EDV_Kuerzel}) {
            Kuerzelfeld(e);
            e->setFixedWidth(70);
        }
        Label_GDT_Dateiname_Empfangen = Neu<QLabel>(Gruppe_GDT_Dateinamen, "Label_GDT_Dateiname_Empfangen");
        GDT_Dateiname_Empfangen = Neu<QLabel>(Gruppe_GDT_Dateinamen, "GDT_Dateiname_Empfangen");
        Label_GDT_Dateiname_Senden = Neu<QLabel>(Gruppe_GDT_Dateinamen, "Label_GDT_Dateiname_Senden");
        GDT_Dateiname_Senden = Neu<QLabel>(Gruppe_GDT_Dateinamen, "GDT_Dateiname_Senden");
        n->addWidget(Label_GDT_Geraetekuerzel, 0, 0);
        n->addWidget(GDT_Geraete_Kuerzel, 0, 1);
        n->addWidget(Label_GDT_EDVKuerzel, 1, 0);
        n->addWidget(GDT_EDV_Kuerzel, 1, 1);
        n->addWidget(Label_GDT_Dateiname_Empfangen, 2, 0);
        n->addWidget(GDT_Dateiname_Empfangen, 2, 1);
        n->addWidget(Label_GDT_Dateiname_Senden, 3, 0);
        n->addWidget(GDT_Dateiname_Senden, 3, 1);
        n->setColumnStretch(1, 1);
        Gruppe_GDT_Dateityp = Gruppe(Gruppe_GDT_Dateinamen, "Gruppe_GDT_Dateityp");
        auto* t = new QHBoxLayout(Gruppe_GDT_Dateityp);
        GDT_DateiTyp_GDT = Neu<QRadioButton>(Gruppe_GDT_Dateityp, "GDT_DateiTyp_GDT");
        GDT_DateiTyp_Laufend = Neu<QRadioButton>(Gruppe_GDT_Dateityp, "GDT_DateiTyp_Laufend");
        t->addWidget(GDT_DateiTyp_GDT);
        t->addWidget(GDT_DateiTyp_Laufend);
        n->addWidget(Gruppe_GDT_Dateityp, 4, 0, 1, 2);
        Gruppe_GDT_Dateityp->hide();

        Gruppe_GDT_Verzeichnis = Gruppe(Seite_GDT, "Gruppe_GDT_Verzeichnis");
        auto* v = new QHBoxLayout(Gruppe_GDT_Verzeichnis);
        GDT_Daten_Verzeichnis = Verzeichnis_Anzeige(Gruppe_GDT_Verzeichnis, "GDT_Daten_Verzeichnis");
        Taste_Verzeichnis_GDT_Daten =
            Neu<QPushButton>(Gruppe_GDT_Verzeichnis, "Taste_Verzeichnis_GDT_Daten", QStringLiteral("..."));
        Taste_Verzeichnis_GDT_Daten->setFixedWidth(32);
        v->addWidget(GDT_Daten_Verzeichnis, 1);
        v->addWidget(Taste_Verzeichnis_GDT_Daten);

        Gruppe_GDT_DatenTransfer = Gruppe(Seite_GDT, "Gruppe_GDT_DatenTransfer");
        auto* d = Spalte(Gruppe_GDT_DatenTransfer);
        GDT_Daten_Zusammenfassung = Neu<QCheckBox>(Gruppe_GDT_DatenTransfer, "GDT_Daten_Zusammenfassung");
        GDT_Daten_Tabelle = Neu<QCheckBox>(Gruppe_GDT_DatenTransfer, "GDT_Daten_Tabelle");
        GDT_Daten_Befund = Neu<QCheckBox>(Gruppe_GDT_DatenTransfer, "GDT_Daten_Befund");
        GDT_Daten_PDF_Export = Neu<QCheckBox>(Gruppe_GDT_DatenTransfer, "GDT_Daten_PDF_Export");
        for (QCheckBox* c :
             {GDT_Daten_Zusammenfassung, GDT_Daten_Tabelle, GDT_Daten_Befund, GDT_Daten_PDF_Export})
            d->addWidget(c);

        auto* raster = new QHBoxLayout(Seite_GDT);
        auto* links = new QVBoxLayout;
        links->addWidget(Gruppe_GDT_Betrieb);
        links->addWidget(Gruppe_GDT_ID);
        links->addWidget(Gruppe_GDT_Zeichensatz);
        links->addStretch(1);
        auto* rechts = new QVBoxLayout;
        rechts->addWidget(Gruppe_GDT_Dateinamen);
        rechts->addWidget(Gruppe_GDT_Verzeichnis);
        rechts->addWidget(Gruppe_GDT_DatenTransfer);
        rechts->addStretch(1);
        raster->addLayout(links, 1);
        raster->addLayout(rechts, 1);
    }
    Seiten->addTab(Seite_GDT, QString());

    // ---- page print / export ----
    Seite_Drucken_Export = Neu<QWidget>(Seiten, "Seite_Drucken_Export");
    {
        Gruppe_Anzeige = Gruppe(Seite_Drucken_Export, "Gruppe_Anzeige");
        auto* a = new QGridLayout(Gruppe_Anzeige);
        a->setVerticalSpacing(2);
        Ausdruck_Boxen = new TTeileboxen(TTeileboxen::Art::Ausdruck, Gruppe_Anzeige);
        a->addWidget(Ausdruck_Boxen, 0, 0, 8, 1);
        a->setRowStretch(7, 1); // the letterhead lines keep to the top
        Label_Kopfzeilen = Neu<QLabel>(Gruppe_Anzeige, "Label_Kopfzeilen");
        a->addWidget(Label_Kopfzeilen, 0, 1);
        Kopfzeile1 = Neu<QLineEdit>(Gruppe_Anzeige, "Kopfzeile1");
        Kopfzeile2 = Neu<QLineEdit>(Gruppe_Anzeige, "Kopfzeile2");
        KopfZeile3 = Neu<QLineEdit>(Gruppe_Anzeige, "KopfZeile3");
        KopfZeile4 = Neu<QLineEdit>(Gruppe_Anzeige, "KopfZeile4");
        KopfZeile5 = Neu<QLineEdit>(Gruppe_Anzeige, "KopfZeile5");
        KopfZeile6 = Neu<QLineEdit>(Gruppe_Anzeige, "KopfZeile6");
        int k = 1;
        for (QLineEdit* e : {Kopfzeile1, Kopfzeile2, KopfZeile3, KopfZeile4, KopfZeile5, KopfZeile6}) {
            e->setMinimumWidth(210);
            Speicherbar(e); // printed on every report page
            a->addWidget(e, k++, 1);
        }
        a->setColumnStretch(1, 1);

        Gruppe_PDF_Export = Gruppe(Seite_Drucken_Export, "Gruppe_PDF_Export");
        auto* p = new QGridLayout(Gruppe_PDF_Export);
        p->setVerticalSpacing(2);
        PDF_Export_Aktiv = Neu<QRadioButton>(Gruppe_PDF_Export, "PDF_Export_Aktiv");
        PDF_Export_Inaktiv = Neu<QRadioButton>(Gruppe_PDF_Export, "PDF_Export_Inaktiv");
        PDF_Export_Boxen = new TTeileboxen(TTeileboxen::Art::PDF_Export, Gruppe_PDF_Export);
        auto* schalter = new QHBoxLayout;
        schalter->addWidget(PDF_Export_Aktiv);
        schalter->addWidget(PDF_Export_Inaktiv);
        schalter->addStretch(1);
        p->addLayout(schalter, 0, 0);
        p->addWidget(PDF_Export_Boxen, 1, 0);

        Gruppe_PDF_Verzeichnis = Gruppe(Seite_Drucken_Export, "Gruppe_PDF_Verzeichnis");
        auto* v = new QHBoxLayout(Gruppe_PDF_Verzeichnis);
        PDF_Verzeichnis = Verzeichnis_Anzeige(Gruppe_PDF_Verzeichnis, "PDF_Verzeichnis");
        Taste_PDF_Verzeichnis =
            Neu<QPushButton>(Gruppe_PDF_Verzeichnis, "Taste_PDF_Verzeichnis", QStringLiteral("..."));
        Taste_PDF_Verzeichnis->setFixedWidth(32);
        v->addWidget(PDF_Verzeichnis, 1);
        v->addWidget(Taste_PDF_Verzeichnis);

        auto* raster = new QHBoxLayout(Seite_Drucken_Export);
        auto* rechts = new QVBoxLayout;
        rechts->addWidget(Gruppe_PDF_Export, 1);
        rechts->addWidget(Gruppe_PDF_Verzeichnis);
        raster->addWidget(Gruppe_Anzeige, 3);
        raster->addLayout(rechts, 2);
    }
    Seiten->addTab(Seite_Drucken_Export, QString());

    // ---- page parameters ----
    Seite_SPO2 = Neu<QWidget>(Seiten, "Seite_SPO2");
    {
        Gruppe_TagNachtphase = Gruppe(Seite_SPO2, "Gruppe_TagNachtphase");
        auto* t = new QGridLayout(Gruppe_TagNachtphase);
        Label_Tagphase2 = Neu<QLabel>(Gruppe_TagNachtphase, "Label_Tagphase2");
        Label_Nachtphase2 = Neu<QLabel>(Gruppe_TagNachtphase, "Label_Nachtphase2");
        Label_Bis3 = Neu<QLabel>(Gruppe_TagNachtphase, "Label_Bis3");
        Label_Bis4 = Neu<QLabel>(Gruppe_TagNachtphase, "Label_Bis4");
        TagPhase_Von = Wert_Anzeige(Gruppe_TagNachtphase, "TagPhase_Von", 56);
        TagPhase_Bis = Wert_Anzeige(Gruppe_TagNachtphase, "TagPhase_Bis", 56);
        NachtPhase_Von = Wert_Anzeige(Gruppe_TagNachtphase, "NachtPhase_Von", 56);
        NachtPhase_Bis = Wert_Anzeige(Gruppe_TagNachtphase, "NachtPhase_Bis", 56);
        UpDown_TagPhase_Von =
            Spinner(Gruppe_TagNachtphase, "UpDown_TagPhase_Von", 0, 1440, 10, Vorgaben::Tagphase_Von);
        UpDown_TagPhase_Bis =
            Spinner(Gruppe_TagNachtphase, "UpDown_TagPhase_Bis", 0, 1440, 10, Vorgaben::Tagphase_Bis);
        UpDown_NachtPhase_Von =
            Spinner(Gruppe_TagNachtphase, "UpDown_NachtPhase_Von", 0, 1440, 10, Vorgaben::Tagphase_Bis + 1);
        UpDown_NachtPhase_Bis = Spinner(Gruppe_TagNachtphase, "UpDown_NachtPhase_Bis", 0, 5000, 15, 5);
        UpDown_TagPhase_Von->Tag = Vorgaben::Tagphase_Von;
        UpDown_TagPhase_Bis->Tag = Vorgaben::Tagphase_Bis;
        UpDown_TagPhase_Bis->hide();
        UpDown_NachtPhase_Bis->hide();
        t->addWidget(Label_Tagphase2, 0, 0);
        t->addWidget(Mit_Spinner(Gruppe_TagNachtphase, TagPhase_Von, UpDown_TagPhase_Von), 0, 1);
        t->addWidget(Label_Bis3, 0, 2);
        t->addWidget(TagPhase_Bis, 0, 3);
        t->addWidget(Label_Nachtphase2, 1, 0);
        t->addWidget(Mit_Spinner(Gruppe_TagNachtphase, NachtPhase_Von, UpDown_NachtPhase_Von), 1, 1);
        t->addWidget(Label_Bis4, 1, 2);
        t->addWidget(NachtPhase_Bis, 1, 3);
        t->setColumnStretch(4, 1);

        Gruppe_Grenzwerte = Gruppe(Seite_SPO2, "Gruppe_Grenzwerte");
        auto* g = new QGridLayout(Gruppe_Grenzwerte);
        Label_Tagphase = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Tagphase");
        Label_Nachtphase = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Nachtphase");
        Label_Diastole = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Diastole");
        Label_Systole = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Systole");
        Label_Diastole_Nacht = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Diastole_Nacht");
        Label_Systole_Nacht = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Systole_Nacht");
        Label_Bis1 = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Bis1");
        Label_Bis2 = Neu<QLabel>(Gruppe_Grenzwerte, "Label_Bis2");
        Grenzwert_TagPhase_Von = Wert_Anzeige(Gruppe_Grenzwerte, "Grenzwert_TagPhase_Von", 44);
        Grenzwert_Tagphase_Bis = Wert_Anzeige(Gruppe_Grenzwerte, "Grenzwert_Tagphase_Bis", 44);
        Grenzwert_Nachtphase_Von = Wert_Anzeige(Gruppe_Grenzwerte, "Grenzwert_Nachtphase_Von", 44);
        Grenzwert_NachtPhase_Bis = Wert_Anzeige(Gruppe_Grenzwerte, "Grenzwert_NachtPhase_Bis", 44);
        UpDown_GWTagVon = Spinner(Gruppe_Grenzwerte, "UpDown_GWTagVon", 0, Vorgaben::Grenzwert_Max, 1,
                                  Vorgaben::Grenzwert_Tag_Diastole);
        UpDown_GWTagBis = Spinner(Gruppe_Grenzwerte, "UpDown_GWTagBis", 0, Vorgaben::Grenzwert_Max, 1,
                                  Vorgaben::Grenzwert_Tag_Systole);
        UpDown_GWNachtVon = Spinner(Gruppe_Grenzwerte, "UpDown_GWNachtVon", 0, Vorgaben::Grenzwert_Max, 1,
                                    Vorgaben::Grenzwert_Nacht_Diastole);
        UpDown_GWNachtBis = Spinner(Gruppe_Grenzwerte, "UpDown_GWNachtBis", 0, Vorgaben::Grenzwert_Max, 1,
                                    Vorgaben::Grenzwert_Nacht_Systole);
        g->addWidget(Label_Tagphase, 0, 0);
        g->addWidget(Label_Diastole, 0, 1);
        g->addWidget(Mit_Spinner(Gruppe_Grenzwerte, Grenzwert_TagPhase_Von, UpDown_GWTagVon), 0, 2);
        g->addWidget(Label_Bis1, 0, 3);
        g->addWidget(Label_Systole, 0, 4);
        g->addWidget(Mit_Spinner(Gruppe_Grenzwerte, Grenzwert_Tagphase_Bis, UpDown_GWTagBis), 0, 5);
        g->addWidget(Label_Nachtphase, 1, 0);
        g->addWidget(Label_Diastole_Nacht, 1, 1);
        g->addWidget(Mit_Spinner(Gruppe_Grenzwerte, Grenzwert_Nachtphase_Von, UpDown_GWNachtVon), 1, 2);
        g->addWidget(Label_Bis2, 1, 3);
        g->addWidget(Label_Systole_Nacht, 1, 4);
        g->addWidget(Mit_Spinner(Gruppe_Grenzwerte, Grenzwert_NachtPhase_Bis, UpDown_GWNachtBis), 1, 5);
        for (int zeile_gw : {0, 1})
            g->addWidget(new QLabel(QStringLiteral("mmHg"), Gruppe_Grenzwerte), zeile_gw, 6);
        g->setColumnStretch(7, 1);

        Gruppe_SpO2_Bewertung = Gruppe(Seite_SPO2, "Gruppe_SpO2_Bewertung");
        auto* o = new QGridLayout(Gruppe_SpO2_Bewertung);
        Label_SpO2_Basislinie = Neu<QLabel>(Gruppe_SpO2_Bewertung, "Label_SpO2_Basislinie");
        Label_SpO2_Schwankungsbreite = Neu<QLabel>(Gruppe_SpO2_Bewertung, "Label_SpO2_Schwankungsbreite");
        Label_SpO2_Dauer_Entsaettigung = Neu<QLabel>(Gruppe_SpO2_Bewertung, "Label_SpO2_Dauer_Entsaettigung");
        Label_SpO2_waehrend_BD_Messung = Neu<QLabel>(Gruppe_SpO2_Bewertung, "Label_SpO2_waehrend_BD_Messung");
        Oxi_Basislinie = Wert_Anzeige(Gruppe_SpO2_Bewertung, "Oxi_Basislinie", 44);
        Oxi_Schwankung = Wert_Anzeige(Gruppe_SpO2_Bewertung, "Oxi_Schwankung", 44);
        Oxi_Dauer_Entsaettigung = Wert_Anzeige(Gruppe_SpO2_Bewertung, "Oxi_Dauer_Entsaettigung", 44);
        UpDown_Oxi_Basislinie =
            Spinner(Gruppe_SpO2_Bewertung, "UpDown_Oxi_Basislinie", Vorgaben::Oxi_Basislinie_Min,
                    Vorgaben::Oxi_Basislinie_Max, 1, Vorgaben::Oxi_Basislinie);
        UpDown_Oxi_Schwankung =
            Spinner(Gruppe_SpO2_Bewertung, "UpDown_Oxi_Schwankung", Vorgaben::Oxi_Schwankung_Min,
                    Vorgaben::Oxi_Schwankung_Max, 1, Vorgaben::Oxi_Schwankung);
        UpDown_Oxi_Dauer_Entsaettigung =
            Spinner(Gruppe_SpO2_Bewertung, "UpDown_Oxi_Dauer_Entsaettigung", Vorgaben::Oxi_Dauer_Min,
                    Vorgaben::Oxi_Dauer_Max, 1, Vorgaben::Oxi_Dauer_Entsaettigung);
        Oxi_waehrend_BD_Messung = Neu<QCheckBox>(Gruppe_SpO2_Bewertung, "Oxi_waehrend_BD_Messung");
        o->addWidget(Label_SpO2_Basislinie, 0, 0);
        o->addWidget(Mit_Spinner(Gruppe_SpO2_Bewertung, Oxi_Basislinie, UpDown_Oxi_Basislinie), 0, 1);
        o->addWidget(new QLabel(QStringLiteral("%"), Gruppe_SpO2_Bewertung), 0, 2);
        o->addWidget(Label_SpO2_Schwankungsbreite, 1, 0);
        o->addWidget(Mit_Spinner(Gruppe_SpO2_Bewertung, Oxi_Schwankung, UpDown_Oxi_Schwankung), 1, 1);
        o->addWidget(new QLabel(QStringLiteral("%"), Gruppe_SpO2_Bewertung), 1, 2);
        o->addWidget(Label_SpO2_Dauer_Entsaettigung, 2, 0);
        o->addWidget(
            Mit_Spinner(Gruppe_SpO2_Bewertung, Oxi_Dauer_Entsaettigung, UpDown_Oxi_Dauer_Entsaettigung), 2,
            1);
        o->addWidget(new QLabel(QStringLiteral("s"), Gruppe_SpO2_Bewertung), 2, 2);
        auto* zeile_bd = new QHBoxLayout;
        zeile_bd->addWidget(Oxi_waehrend_BD_Messung);
        zeile_bd->addWidget(Label_SpO2_waehrend_BD_Messung, 1);
        o->addLayout(zeile_bd, 3, 0, 1, 4);
        Label_SpO2_waehrend_BD_Messung->setBuddy(Oxi_waehrend_BD_Messung);
        o->setColumnStretch(3, 1);

        auto* spalte = new QVBoxLayout(Seite_SPO2);
        spalte->addWidget(Gruppe_TagNachtphase);
        spalte->addWidget(Gruppe_Grenzwerte);
        spalte->addWidget(Gruppe_SpO2_Bewertung);
        spalte->addStretch(1);
    }
    Seiten->addTab(Seite_SPO2, QString());

    Taste_Speichern = Neu<QPushButton>(AktFormular, "Taste_Speichern");
    Taste_Abbruch = Neu<QPushButton>(AktFormular, "Taste_Abbruch");
    for (QPushButton* t : {Taste_Speichern, Taste_Abbruch})
        t->setFixedSize(130, 33);
    Abbruch_Taste_Setzen(Taste_Abbruch); // Esc on the page: its Cancel, with the question about edits
    auto* tasten = new QHBoxLayout;
    tasten->addStretch(1);
    tasten->addWidget(Taste_Speichern);
    tasten->addWidget(Taste_Abbruch);
    rahmen->addLayout(tasten);
}
