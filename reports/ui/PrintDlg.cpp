#include "reports/ui/PrintDlg.h"

#include <QPushButton>

TForm_PrintDlg::TForm_PrintDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_PrintDlg"));
    resize(420, 400);
    Taste_Drucken = new QPushButton(this);
    Taste_Drucken->setObjectName(QStringLiteral("Taste_Drucken"));
    Taste_Drucken->setGeometry(420 - 2 * 130 - 20, 400 - 45, 130, 33);
    Taste_Abbruch = new QPushButton(this);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(420 - 130 - 12, 400 - 45, 130, 33);
    connect(Taste_Drucken, &QPushButton::clicked, this, [this] { done(1); });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { done(2); });
}
