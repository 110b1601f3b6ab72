#pragma once
// The print dialog: printer, paper and the reports to print.
#include <QDialog>

class QPushButton;

class TForm_PrintDlg : public QDialog {
    Q_OBJECT
public:
    explicit TForm_PrintDlg(QWidget* parent = nullptr);

    QPushButton* Taste_Drucken;
    QPushButton* Taste_Abbruch;

protected:
    void reject() override { done(2); }
};
