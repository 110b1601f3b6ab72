#pragma once
// The wait window shown during long work: a title, a bar that moves on its own every 400 ms, and the
// percentage of an SpO2 transfer while one runs.
#include <QWidget>
#include <atomic>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

namespace Oberflaeche {
struct Warten_Funktionen;
}

class TForm_BitteWarten : public QWidget {
    Q_OBJECT
public:
    explicit TForm_BitteWarten(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* Titel;
    QLabel* Cipo;
    QProgressBar* ProgressBar;

    // Shows the window with the caller's title and lets it paint.
    void Zeigen(const QString& titel);
    void Schliessen();
    // One step of the bar; at 100 it stays full until the next tick.
    void Fortschritt();
    // The SpO2 transfer: samples decoded (pos) of those expected (max); max 0: none runs. Taken from any
    // thread, position and maximum as one value; shown by the next tick.
    void SpO2_Fortschritt(uint32_t pos, uint32_t max);
    // The 400 ms tick: moves the bar and shows the SpO2 transfer.
    void BitteWarten_Zeitgeber();

    // The wait-window functions for widget-free code.
    Oberflaeche::Warten_Funktionen Funktionen();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FormShow();
    QTimer* zeitgeber_;
    int position_ = 0;
    QString spo2_text_;
    QString warte_text_;
    std::atomic<uint64_t> spo2_fortschritt_{0}; // position in the high half, maximum in the low half
};
