#pragma once
// The report preview window.
#include <QDialog>

class QPushButton;

class TForm_MyPreview : public QDialog {
    Q_OBJECT
public:
    explicit TForm_MyPreview(QWidget* parent = nullptr);

protected:
    void reject() override { done(2); }
};
