#pragma once
// A table of the evaluation window shown in a QTableView: the cells of an evaluation table (row 0, its
// title row, as the header), made only for the rows the view paints.
#include "evaluation/core/Tabellen.h"

#include <QAbstractTableModel>
#include <QSet>
#include <functional>

class QTableView;
class QWidget;

namespace Auswertung_Intern {

class TTabellen_Modell;

// A read-only table of whole rows over a model, as the evaluation shows its tables. Making a cell current
// whose left edge is in view (a click into the comments) scrolls up or down only, never sideways, so the
// time column stays in view.
QTableView* Neue_Tabelle(QWidget* eltern, const char* name, TTabellen_Modell* modell);

class TTabellen_Modell : public QAbstractTableModel {
    Q_OBJECT
public:
    // zeilen and spalten count the table's rows (title row included) and columns; zelle(spalte, zeile)
    // gives a cell's text with CR LF line breaks.
    struct Quelle {
        std::function<int()> zeilen;
        std::function<int()> spalten;
        std::function<QString(int, int)> zelle;
        // Optional: the one column whose cells take typed text, what the editor opens with (row; when
        // not given, the cell's text) and what stores it (row, text).
        int schreibbar = -1;
        std::function<QString(int)> bearbeiten;
        std::function<void(int, const QString&)> schreiben;
        // Optional: rows that begin a later download series get a red line along their top.
        std::function<bool(int)> serienbeginn;
        // Columns drawn from the top of their cells, line breaks kept.
        QSet<int> oben;
    };
    explicit TTabellen_Modell(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows another table (or the same one refilled).
    void Setzen(Quelle quelle, QSet<int> rechts, QSet<int> mitte, QSet<int> rot);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int role) override;

    // Whether a data row (1-based, as the table counts) begins a later series.
    bool Serienbeginn(int zeile) const { return quelle_.serienbeginn && quelle_.serienbeginn(zeile); }

private:
    Quelle quelle_;
    QSet<int> rechts_, mitte_, rot_;
};

} // namespace Auswertung_Intern
