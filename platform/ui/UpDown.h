#pragma once
// An up-down spinner: a pair of arrow buttons that step an integer position within a range. The
// position is shown elsewhere (a label the owner updates). Unlike Qt's spin boxes, every change of the
// position, by the user or from code, first asks the changing handler, which may refuse it; setting
// the position that is already there asks nothing and changes nothing.
#include <QWidget>
#include <functional>

class QToolButton;

namespace Steuerelemente {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Asks the changing handler; returns true when the position now is the requested one.
    bool Position_Setzen(int neu);
    // Sets the position without asking (design values, and a pair loaded as one).
    void Position_Direkt(int neu);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void Bereich_Setzen(int min, int max);
    int Increment = 1;
    // A free integer the owner keeps with the control (the stored value of a phase spinner).
    int Tag = 0;

    // The changing handler: gets the new position, returns false to refuse it.
    std::function<bool(int)> OnChangingEx;

    // Steps as a click on the arrows does; the position stays within the range.
    void Hoch();
    void Runter();

signals:
    void Geaendert(int position);

private:
    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    QToolButton* hoch_;
    QToolButton* runter_;
};

} // namespace Steuerelemente
