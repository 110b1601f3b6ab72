#pragma once
// The report preview: the pages of a print run, one at a time, with paging, zoom, printing and its keys.
// A page is drawn (Bericht::Seite_Zeichnen) only while it is shown, so a report of 1,800 pages opens as
// fast as one of a single page. Mit_Tasten_Verlassen tells the print command how the window was left: by
// its own buttons (Taste_Abbruch, Taste_Drucker), or by its close box, Esc or "x". Its title is a text of
// its own (Form_MyPreview/Titel), set with every page shown, so it is in the language chosen.
#include "platform/report/Seiten.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
class QScrollArea;
class QToolButton;

class TSeitenflaeche;

class TForm_MyPreview : public QDialog {
    Q_OBJECT
public:
    explicit TForm_MyPreview(QWidget* parent = nullptr);

    QScrollArea* ScrollBox1;
    QWidget* Panel1;
    QWidget* Panel2;
    QToolButton* Taste_First;
    QToolButton* Taste_Zurueck;
    QToolButton* Taste_Vor;
    QToolButton* Taste_Last;
    QToolButton* Taste_Zoom_Plus;
    QToolButton* Taste_Zoom_Minus;
    QToolButton* Taste_Drucker;
    QPushButton* Taste_Abbruch;

    // The second, complete run to the printer that Taste_Drucker starts; it throws on failure (the
    // preview then stays open).
    std::function<void()> Drucken;

    // Shows the document's first page at the zoom in percent.
    void Vorschau_Starten(std::shared_ptr<const Bericht::TDokument> dokument, int zoom);

    // The window was last left by its own buttons (Taste_Abbruch, Taste_Drucker); false while it is
    // shown, and after it was left by its close box, Esc or "x".
    bool Mit_Tasten_Verlassen() const { return mit_tasten_; }

    int Seite() const { return seite_; } // 1-based; 0 without pages
    int Seitenzahl() const;
    int Zoom() const { return zoom_; }
    // One zoom step in percentage points, and the bounds of the zoom.
    static constexpr int Zoom_Schritt = 10, Zoom_Min = 10, Zoom_Max = 500;

    // Shows page `seite` (1-based; clamped to the document).
    void Seite_Zeigen(int seite);
    void btnFirstClick();
    void btnPreviousClick();
    void btnNextClick();
    void btnLastClick();
    void Taste_Zoom_PlusClick();
    void Taste_Zoom_MinusClick();
    void Taste_DruckerClick();
    void Taste_AbbruchClick();
    void NDRPreviewPageChange();

protected:
    // FormKeyDown, then FormKeyPress for the keys it leaves.
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    bool FormKeyDown(QKeyEvent* e);
    bool FormKeyPress(QKeyEvent* e);
    void Zoom_Setzen(int zoom);

    std::shared_ptr<const Bericht::TDokument> dokument_;
    TSeitenflaeche* flaeche_;
    int seite_ = 0;
    int zoom_ = 100;
    bool mit_tasten_ = false;
};
