#pragma once
// The program's own pictures: the product logo and the command bar's button pictures.
#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace Symbole {

enum class Befehl { Starten, Einlesen, Auswerten, Drucken, GDT_Export, PDF_Export, Einstellungen, Beenden };

// The picture of a command button.
QIcon Befehl_Symbol(Befehl befehl);

// Draws the product logo stretched into r.
void Logo_Zeichnen(QPainter& p, const QRectF& r);

// A control showing the logo stretched over its whole area.
class TLogo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace Symbole
