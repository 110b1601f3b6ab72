#pragma once
// The splash window shown while the windows are created; it closes itself once the main window is shown.
#include <QWidget>

class QTimer;

class TFrmInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFrmInfo(QWidget* parent = nullptr);

    QWidget* Panel1;
    QWidget* Logo;
    QTimer* Timer1;

    void TimerTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};
