#pragma once
// The patient search list as a table model over the active records of a patient list (as
// Datenbank::Datenbank_Laden gives it). Each patient
// gives one entry of four blank-padded columns (surname 30, first name 30, birth date 10, ID 10);
// the entries are kept sorted alphabetically without regard to case, and a filter only picks from
// them, so every keystroke costs one pass over the prepared entries and nothing more.
#include "basis/core/Records.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

class TPatienten_Modell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TPatienten_Modell(QObject* parent = nullptr);

    // Prepares the entries from the database's records (after every load); the list shown is emptied.
    void Neu_Aufbauen(const std::vector<Definition::Patient_Satz>& liste);

    // The name filter: every active patient for a text beginning with "*"; otherwise those whose
    // surname begins with the trimmed text (letter case ignored, umlauts included) and, when the ID
    // text is not blank, whose ID begins with the trimmed ID text (letter case counts). A blank text
    // empties the list.
    void Nach_Name(const QString& name, const QString& id);
    // The ID filter: patients whose ID begins with the trimmed ID text and, when the name text is not
    // blank, whose surname begins with it as above. A blank ID text empties the list.
    void Nach_ID(const QString& id, const QString& name);
    void Leeren();

    // The ID of a row: the last 10 characters of its ID column.
    QString ID(int zeile) const;
    QString Spalte(int zeile, int spalte) const;

    void Titel_Setzen(const std::array<QString, 4>& titel);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Eintrag {
        QString ganz;     // the four columns, blank-padded, one after another
        QString gefaltet; // the same, case-folded (the surname is its first column)
    };
    template <typename Bedingung> void Auswaehlen(Bedingung&& bedingung);

    std::vector<Eintrag> alle_; // sorted, one per distinct entry
    std::vector<int> sichtbar_; // indices into alle_
    std::array<QString, 4> titel_;
};
