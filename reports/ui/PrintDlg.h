#pragma once
// The print dialog: printer, paper format and bin, and the report parts to print. It opens with the parts
// it had and those the settings tick, the printer, paper and bin last chosen (DruckerName, PapierFormat,
// PapierZufuhr of the settings, which follow every change made here), and its OK copies every tick back
// into the settings (for the rest of the run; saving them is the settings window's business). Cancel
// (its button, Esc, the close box) writes back the printer, paper and bin as they were stored when it
// opened, also where the opening put another queue in the place of a printer that is gone: a printer
// set up again is found again.
//
// Paper and bin are kept by their keywords, which stay the same whatever language the system speaks; the
// lists show their names. A paper or bin stored under a name (as older versions kept them) is found by
// that name in any language the queue knows it in, and kept by its keyword from then on. Beside the bin's
// keyword the settings keep the name the queue showed for it when it was chosen (PapierZufuhr_Name): once
// the queue no longer offers the bin, its list no longer names it, and the user is told of it by that
// name (by the stored value itself where settings of an older version hold no name). An opening that
// finds the stored bin keeps the name the queue shows for it now, also when the dialog is cancelled.
//
// The printers and what the chosen one offers come from the installed print service (platform/print),
// read again at every opening so a queue, paper or bin set up or removed meanwhile shows; a stored
// printer that no longer exists is replaced by the default queue (the first queue when none is the
// default), and the user is told so. With no queue at all the user is told that there is none; the
// stored printer, paper and bin then stay, as they do for a queue that lists no paper format (one
// without a printer description, or one not reachable), where the user is told why nothing can be
// printed on it. A stored bin that the queue no longer offers is said at the opening, by its name, and no
// bin is chosen until the user chooses one: no job goes to another bin unasked.
//
// The print button is decided from all its conditions at every change: a report part chosen (a disabled
// box chooses nothing, though it keeps its tick), and a printer, a paper format and, where the queue has
// bins, a bin; the preview needs them too (its printer button prints on them), except when no queue is
// set up at all, where the report can only be shown in the preview.
#include "platform/print/Drucker.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Teileboxen.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TForm_PrintDlg : public QDialog {
    Q_OBJECT
public:
    explicit TForm_PrintDlg(QWidget* parent = nullptr);

    QLabel* Label_Drucker;
    QLabel* Label_Format;
    QLabel* Label_Zufuhr;
    QComboBox* ListeDrucker;
    QComboBox* PapierFormat;
    QComboBox* Papierzufuhr;
    QGroupBox* Gruppe_Anzeige;
    TTeileboxen* Ausdruck_Boxen; // the boxes Ausdruck_mit_Farbe ... Ausdruck_Histogramm_Nachtphase
    QPushButton* Taste_Drucken;
    QPushButton* Taste_Abbruch;

    // Runs the dialog (FormShow, then modal): Oberflaeche::Ergebnis::OK (ticks copied) or Abbruch.
    // histogrammseite: the evaluation window shows its histogram page.
    int Anzeigen(bool histogrammseite);

    void FormCreate();
    void FormShow(bool histogrammseite);
    // The texts of the current language (the program's translation and each showing).
    void Texte_Setzen();
    void ListeDruckerChange();
    void PapierFormatChange();
    void PapierzufuhrChange();
    // Taste_Drucken enabled exactly when a report part is chosen (a histogram part only under the
    // histogram box) and a printer, paper and bin are (the preview alone when there is no queue).
    void Auswahl_Pruefen();
    void Taste_DruckenClick();

    // What the job needs: the chosen printer (empty: none), and the keywords of the chosen paper and bin.
    QString Drucker() const;
    // The parts to print: ticked boxes that are not disabled.
    Einstellungen_Modell::Berichtsteile Teile() const;
    Druck::TAuftrag_Optionen Optionen() const;

protected:
    void reject() override;

private:
    Druck::TDrucker_Angaben angaben_;
    // The printer, paper and bin of the settings as the dialog opened: what Cancel writes back.
    struct Druckwahl {
        QString Drucker, Format, Zufuhr, Zufuhr_Name;
    };
    std::optional<Druckwahl> geoeffnet_mit_;
    // The default queue's index; the first queue when none is the default; -1 without queues.
    int Standard_Index() const;
    // A printer, a paper format and (where the queue has bins) a bin are chosen.
    bool Geraet_Gewaehlt() const;
    // Reads the printer list again, keeping the shown printer when it still exists (the paper and bin
    // lists are the caller's to refill).
    void Drucker_Lesen();
    // Refills the paper and bin lists from the shown printer, each with the queue's default selected.
    void Listen_Fuellen();
    // The stored paper format, when the list holds it (PapierFormat then holds its keyword); else the
    // list's selection stays and, with `sonst_leeren`, PapierFormat is emptied. With no paper format
    // listed (no queue, or its offer not known) PapierFormat stays as it is.
    void Format_Waehlen(bool sonst_leeren);
    // The stored bin, when the list holds it (PapierZufuhr then holds its keyword). At the opening
    // (`geoeffnet`) a stored bin the queue no longer offers is said and no bin is chosen, so that no job
    // goes to another bin unasked; after a change of printer, the new queue's default bin (or none) is
    // chosen and PapierZufuhr emptied. With no paper format listed (no queue, or its offer not known)
    // the stored bin stays as it is.
    void Zufuhr_Waehlen(bool geoeffnet);
    // The bin of list row i (none for -1) into the settings: its keyword and the name shown for it.
    void Zufuhr_Merken(int i);
    // Tells the user why nothing can be printed on the queue shown: it offers no paper format.
    void Ohne_Papier_Melden();
    // The index of the printer's default bin in the bin list; -1 when it states none.
    int PrintDlg_Papierzufuhr_Index() const;
    void Zufuhr_Sichtbar();
};
