#pragma once
// The modal chooser of a directory or, with its file list shown, of a backup file. The tree's roots are
// the mounted file systems (removable media among them); directories are read when their node opens.
#include "basis/core/Oberflaeche.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TForm_Verzeichnis_Auswahl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Verzeichnis_Auswahl(QWidget* parent = nullptr);

    QTreeWidget* Verzeichnis; // directory tree
    QListWidget* FileListBox; // the backup files of the chosen directory (file mode only)
    QWidget* Panel3;
    QPushButton* Taste_Ok;
    QPushButton* Taste_Abbruch;

    // The chosen directory ('/' separators, no trailing '/') or file; valid after a result of 1.
    QString Gewaehlter_Pfad;
    // A directory that cannot be chosen in directory mode (compared by its canonical path); empty = none.
    QString Ausgeschlossenes_Verzeichnis;
    // The directory the tree opens at when shown (the nearest existing one above it when it is gone);
    // empty = the tree starts collapsed.
    QString Startverzeichnis;
    // The page the chooser opens over, at its top left, while that page is visible.
    QPointer<QWidget> Ueber;

    // File mode shows the file list (and widens the window for it); directory mode hides it. The window
    // keeps a size that shows its title whole.
    void Dateimodus_Setzen(bool dateien);
    bool Dateimodus() const;

    // The roots offered: the mount points of the real file systems, read-only ones (optical media) only
    // in file mode.
    static QStringList Laufwerke(bool dateimodus);
    // The directory of a node; empty for none.
    static QString Knoten_Pfad(const QTreeWidgetItem* knoten);

    // Opens the tree down to a directory below one of the roots and selects it; null when it is not
    // reachable.
    QTreeWidgetItem* Pfad_Oeffnen(const QString& pfad);

    void Laufwerke_Einlesen();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override { done(Oberflaeche::Ergebnis::Abbruch); }

private:
    void FormShow();
    void Groesse_Einrichten();
    void Unterverzeichnisse_Einlesen(QTreeWidgetItem* knoten);
    QTreeWidgetItem* Kind_Anlegen(QTreeWidgetItem* knoten, const QString& name);
    void VerzeichnisExpanding(QTreeWidgetItem* knoten);
    void VerzeichnisCollapsed(QTreeWidgetItem* knoten);
    void VerzeichnisChange(QTreeWidgetItem* knoten);
    void FileListBoxChange();
    void FileListBoxDblClick();
};
