#include "shell/ui/Verzeichnis_Auswahl.h"

#include "shell/ui/Main.h"

#include <QPushButton>

TForm_Verzeichnis_Auswahl::TForm_Verzeichnis_Auswahl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_Verzeichnis_Auswahl"));
    resize(621, 362);
    Taste_Ok = new QPushButton(this);
    Taste_Ok->setObjectName(QStringLiteral("Taste_Ok"));
    Taste_Ok->setGeometry(621 / 2 - 130, 362 - 45, 120, 33);
    Taste_Ok->setEnabled(false);
    Taste_Abbruch = new QPushButton(this);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(621 / 2 + 10, 362 - 45, 120, 33);
    connect(Taste_Ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { done(2); });
    // FormCreate
    TForm_Main::Schrift_Setzen(this);
}
