#include "evaluation/ui/Tabellen_Modell.h"

#include "shell/core/Definition.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTableView>

namespace Auswertung_Intern {

namespace {

QString Anzeige(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

QTableView* Neue_Tabelle(QWidget* eltern, const char* name, TTabellen_Modell* modell) {
    auto* t = new QTableView(eltern);
    t->setObjectName(QLatin1String(name));
    t->setModel(modell);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    t->setWordWrap(false);
    return t;
}

void Spalten_Veroeffentlichen(const Auswertung::Spaltenplan& s) {
    using namespace Definition;
    auto setzen = [](int32_t& global, int wert) {
        if (wert >= 0)
            global = wert;
    };
    Spalte_Anzahl = 5;
    setzen(Spalte_Zeit, s.Zeit);
    setzen(Spalte_Systole, s.Systole);
    setzen(Spalte_Diastole, s.Diastole);
    setzen(Spalte_MD, s.MD);
    setzen(Spalte_HF, s.HF);
    setzen(Spalte_SpO2, s.SpO2);
    setzen(Spalte_Entsaettigung, s.Entsaettigung);
    setzen(Spalte_Fehler, s.Fehler);
    setzen(Spalte_Bemerkungen, s.Bemerkungen);
    setzen(Spalte_Anzahl, s.Anzahl);
}

void TTabellen_Modell::Setzen(Quelle quelle, QSet<int> rechts, QSet<int> mitte, QSet<int> rot) {
    beginResetModel();
    quelle_ = std::move(quelle);
    rechts_ = std::move(rechts);
    mitte_ = std::move(mitte);
    rot_ = std::move(rot);
    endResetModel();
}

int TTabellen_Modell::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !quelle_.zeilen)
        return 0;
    return std::max(0, quelle_.zeilen() - 1);
}

int TTabellen_Modell::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !quelle_.spalten)
        return 0;
    return quelle_.spalten();
}

QVariant TTabellen_Modell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !quelle_.zelle)
        return {};
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Anzeige(quelle_.zelle(c, index.row() + 1));
    case Qt::TextAlignmentRole:
        if (rechts_.contains(c))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (mitte_.contains(c))
            return QVariant(Qt::AlignCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (rot_.contains(c))
            return QBrush(QColor(255, 0, 0));
        return {};
    default:
        return {};
    }
}

QVariant TTabellen_Modell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !quelle_.zelle)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Anzeige(quelle_.zelle(section, 0));
}

} // namespace Auswertung_Intern
