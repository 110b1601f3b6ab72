#include "store/ui/Patientenfelder.h"

#include "platform/ui/Eingabefeld.h"
#include "platform/ui/Eingabemaske.h"
#include "basis/core/Text.h"
#include "store/ui/Fensterhilfen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

using Text::T;

namespace {

// Our files hold code page 1252: a character outside it would be stored as "?" and change the patient's
// name or ID unnoticed, so it is left out of what is typed or pasted (with a hint); a new patient's ID
// takes letters and digits only.
void Regel(QLineEdit* feld, Eingabefeld::Zeichen art) {
    if (art == Eingabefeld::Zeichen::Buchstaben_Ziffern)
        Eingabefeld::Speicherbar_Machen(feld, art, [] { return T("MELDUNG", "Nur_Buchstaben_und_Ziffern"); });
    else
        Eingabefeld::Speicherbar_Machen(feld, art, [] { return T("MELDUNG", "Zeichen_weggelassen"); });
}

QLineEdit* Feld(QWidget* parent, const char* name, int laenge,
                std::optional<Eingabefeld::Zeichen> art = Eingabefeld::Zeichen::Alle) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    Eingabefeld::Grenze_Setzen(e, laenge);
    if (art)
        Regel(e, *art);
    return e;
}

QString Datumsmaske(QString format) {
    format.replace(QLatin1String("DD"), QLatin1String("00"));
    format.replace(QLatin1String("MM"), QLatin1String("00"));
    format.replace(QLatin1String("YYYY"), QLatin1String("0000"));
    return format + QStringLiteral(";1;_");
}

} // namespace

TPatientenfelder::TPatientenfelder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_Eingabefelder"));
    Label_Name = Fensterhilfen::Beschriftung(this, "Label_Name");
    Label_Vorname = Fensterhilfen::Beschriftung(this, "Label_Vorname");
    Label_Patient_ID = Fensterhilfen::Beschriftung(this, "Label_Patient_ID");
    Label_Geburtsdatum = Fensterhilfen::Beschriftung(this, "Label_Geburtsdatum");
    Label_Geschlecht = Fensterhilfen::Beschriftung(this, "Label_Geschlecht");
    Label_Groesse = Fensterhilfen::Beschriftung(this, "Label_Groesse");
    Label_Gewicht = Fensterhilfen::Beschriftung(this, "Label_Gewicht");
    Label_FormatDatum = new QLabel(this);
    Label_FormatDatum->setObjectName(QStringLiteral("Label_FormatDatum"));
    Name = Feld(this, "Name", 28);
    Vorname = Feld(this, "Vorname", 28);
    ID = Feld(this, "ID", 10, Eingabefeld::Zeichen::Buchstaben_Ziffern);
    Geburtsdatum = Feld(this, "Geburtsdatum", 10, std::nullopt);
    Groesse = Feld(this, "Groesse", 5);
    Gewicht = Feld(this, "Gewicht", 5);
    Mann = new QRadioButton(this);
    Mann->setObjectName(QStringLiteral("Mann"));
    Frau = new QRadioButton(this);
    Frau->setObjectName(QStringLiteral("Frau"));
    for (QRadioButton* r : {Mann, Frau})
        Fensterhilfen::Fett(r);
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(Mann);
    gruppe->addButton(Frau);

    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(12);
    raster->setVerticalSpacing(8);
    int zeile = 0;
    auto Zeile = [&](QLabel* l, QWidget* w, QWidget* rechts = nullptr) {
        raster->addWidget(l, zeile, 0);
        raster->addWidget(w, zeile, 1);
        if (rechts)
            raster->addWidget(rechts, zeile, 2);
        ++zeile;
    };
    Zeile(Label_Name, Name);
    Zeile(Label_Vorname, Vorname);
    Zeile(Label_Patient_ID, ID);
    Zeile(Label_Geburtsdatum, Geburtsdatum, Label_FormatDatum);
    auto* geschlecht = new QWidget(this);
    auto* reihe = new QHBoxLayout(geschlecht);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->addWidget(Mann);
    reihe->addWidget(Frau);
    reihe->addStretch(1);
    Zeile(Label_Geschlecht, geschlecht);
    Zeile(Label_Groesse, Groesse);
    Zeile(Label_Gewicht, Gewicht);
    raster->setColumnStretch(1, 1);
    for (QLineEdit* e : {ID, Geburtsdatum, Groesse, Gewicht})
        e->setMaximumWidth(140);

    // Tab goes through the fields in the order they are shown
    QWidget* folge[] = {Name, Vorname, ID, Geburtsdatum, Mann, Frau, Groesse, Gewicht};
    for (size_t i = 1; i < std::size(folge); ++i)
        setTabOrder(folge[i - 1], folge[i]);

    for (QLineEdit* e : {Name, Vorname, ID, Geburtsdatum, Groesse, Gewicht})
        connect(e, &QLineEdit::textChanged, this, [this] { emit Geaendert(); });
    for (QRadioButton* r : {Mann, Frau})
        connect(r, &QRadioButton::clicked, this, [this] { emit Geaendert(); });
    Datumsmaske_Setzen();
}

void TPatientenfelder::Datumsmaske_Setzen() {
    const QString format = Fensterhilfen::Datumsformat();
    Label_FormatDatum->setText(format);
    const QString qt = Eingabemaske::Uebersetzen(Datumsmaske(format)).qt_maske;
    if (Geburtsdatum->inputMask() != qt) {
        const QString text = Geburtsdatum->text();
        Geburtsdatum->setInputMask(qt);
        Geburtsdatum->setText(text);
    }
}

void TPatientenfelder::Anzeigen(const Definition::Patient_Satz& p) {
    // shown as stored: neither cut to the typing limits nor filtered by the typing rules
    Eingabefeld::Text_Setzen(Name, p.Name.Getrimmt());
    Eingabefeld::Text_Setzen(Vorname, p.Vorname.Getrimmt());
    Eingabefeld::Text_Setzen(ID, p.ID.Getrimmt());
    Geburtsdatum->setText(p.Geburtsdatum.Getrimmt());
    Eingabefeld::Text_Setzen(Groesse, p.Groesse.Getrimmt());
    Eingabefeld::Text_Setzen(Gewicht, p.Gewicht.Getrimmt());
    if (p.Geschlecht.Text() == QLatin1String("1"))
        Mann->setChecked(true);
    else
        Frau->setChecked(true);
}

void TPatientenfelder::Leeren() {
    for (QLineEdit* e : {Name, Vorname, ID, Groesse, Gewicht})
        Eingabefeld::Text_Setzen(e, QString()); // back to the typing limits
    Geburtsdatum->clear();
    // a button group does not let its last ticked button go
    auto* gruppe = Mann->group();
    gruppe->setExclusive(false);
    Mann->setChecked(false);
    Frau->setChecked(false);
    gruppe->setExclusive(true);
}

QString TPatientenfelder::ID_Text() const {
    return ID->text().trimmed();
}

QString TPatientenfelder::Geburtsdatum_Text() const {
    // what is shown, with the blank positions as blanks (the literals belong to the text)
    QString t = Geburtsdatum->displayText();
    const QStringList teile = Geburtsdatum->inputMask().split(QChar(';'));
    if (!Geburtsdatum->inputMask().isEmpty() && teile.size() > 1 && !teile.last().isEmpty())
        t.replace(teile.last().front(), QChar(' '));
    return t.trimmed();
}
