#pragma once
// The PDF export dialog: the report parts to put into the PDF file. It opens with the parts it had and
// those the settings tick, and its OK copies every tick back into the settings (for the rest of the run;
// saving them is the settings window's business).
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Teileboxen.h"

#include <QDialog>

class QGroupBox;
class QPushButton;

class TForm_PDF_Export : public QDialog {
    Q_OBJECT
public:
    explicit TForm_PDF_Export(QWidget* parent = nullptr);

    QGroupBox* Gruppe_Anzeige;
    TTeileboxen*
        PDF_Export_Boxen; // the boxes PDF_Export_Zusammenfassung ... PDF_Export_Histogramm_Nachtphase
    QPushButton* Taste_Drucken;
    QPushButton* Taste_Abbruch;

    // Runs the dialog: 1 = OK (ticks copied), 2 = cancel.
    int Anzeigen();

    void FormShow();
    // The texts of the current language (the program's translation and each showing).
    void Texte_Setzen();
    // Enabled exactly when a report part is ticked (a histogram part only under the histogram box).
    void Taste_Drucken_Freigeben();
    void Taste_DruckenClick();

protected:
    void reject() override { done(Oberflaeche::Ergebnis::Abbruch); }
};
