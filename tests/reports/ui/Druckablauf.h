#pragma once
// Drives the print dialog as a user does: its print button clicked once it runs, then, with a preview,
// a step on the preview once that is open.
#include "reports/ui/MyPreview.h"
#include "reports/ui/PrintDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace KwTest {

// Clicks the dialog's print button once it runs; then `danach` on the preview once it is open.
inline void Drucken_Klicken(TForm_PrintDlg& d, std::function<void(TForm_MyPreview&)> danach = {}) {
    QTimer::singleShot(0, &d, [&d] { d.Taste_Drucken->click(); });
    if (!danach)
        return;
    auto* warten = new QTimer(&d);
    QObject::connect(warten, &QTimer::timeout, warten, [warten, danach] {
        if (auto* v = qobject_cast<TForm_MyPreview*>(QApplication::activeModalWidget())) {
            warten->stop();
            danach(*v);
        }
    });
    warten->start(10);
}

} // namespace KwTest
