#include "reports/ui/MyPreview.h"

TForm_MyPreview::TForm_MyPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_MyPreview"));
    resize(800, 600);
}
