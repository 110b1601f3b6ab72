#include "reports/ui/Teiledialog.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TTeiledialog Teiledialog_Anlegen(QDialog& dialog, QVBoxLayout& haupt, TTeileboxen::Art art) {
    TTeiledialog t;
    t.Gruppe = new QGroupBox(&dialog);
    t.Gruppe->setObjectName(QStringLiteral("Gruppe_Anzeige"));
    t.Boxen = new TTeileboxen(art, t.Gruppe);
    (new QVBoxLayout(t.Gruppe))->addWidget(t.Boxen);
    haupt.addWidget(t.Gruppe);

    auto* tasten = new QHBoxLayout;
    t.Ausfuehren = new QPushButton(&dialog);
    t.Ausfuehren->setObjectName(QStringLiteral("Taste_Drucken"));
    t.Ausfuehren->setDefault(true);
    t.Abbruch = new QPushButton(&dialog);
    t.Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    tasten->addStretch();
    tasten->addWidget(t.Ausfuehren);
    tasten->addWidget(t.Abbruch);
    haupt.addLayout(tasten);
    haupt.setSizeConstraint(QLayout::SetFixedSize);
    return t;
}
