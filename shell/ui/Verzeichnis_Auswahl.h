#pragma once
// The modal chooser of a directory (or, with its file list shown, of a backup file).
#include <QDialog>
#include <QString>

class QPushButton;

class TForm_Verzeichnis_Auswahl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Verzeichnis_Auswahl(QWidget* parent = nullptr);

    QPushButton* Taste_Ok;
    QPushButton* Taste_Abbruch;

    // The chosen directory or file; valid after a result of 1.
    QString Gewaehlter_Pfad;
    // A directory that cannot be chosen; empty = none.
    QString Ausgeschlossenes_Verzeichnis;

protected:
    void reject() override { done(2); }
};
