#pragma once
// The PDF export dialog: the reports to put into the PDF file.
#include <QDialog>

class QPushButton;

class TForm_PDF_Export : public QDialog {
    Q_OBJECT
public:
    explicit TForm_PDF_Export(QWidget* parent = nullptr);

    QPushButton* Taste_Drucken;
    QPushButton* Taste_Abbruch;

protected:
    void reject() override { done(2); }
};
