#include "evaluation/ui/Tabellen_Modell.h"

#include "platform/ui/Eingabefeld.h"
#include "basis/core/Text.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

namespace Auswertung_Intern {

namespace {

QString Anzeige(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Draws the cells as the model says and the red line where a later series begins; a comment is typed
// into a field that keeps what the files can store.
class TZellen_Zeichner : public QStyledItemDelegate {
public:
    TZellen_Zeichner(TTabellen_Modell* modell, QObject* parent)
        : QStyledItemDelegate(parent), modell_(modell) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (!modell_->Serienbeginn(index.row() + 1))
            return;
        p->save();
        p->setPen(QColor(255, 0, 0));
        p->drawLine(option.rect.topLeft(), option.rect.topRight());
        p->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* feld = new QLineEdit(parent);
        Eingabefeld::Grenze_Setzen(feld, kBemerkung_Laenge);
        Eingabefeld::Speicherbar_Machen(feld, Eingabefeld::Zeichen::Alle,
                                        [] { return Text::T("MELDUNG", "Zeichen_weggelassen"); });
        return feld;
    }

    static constexpr int kBemerkung_Laenge = 80;

private:
    TTabellen_Modell* modell_;
};

class TTabellen_Ansicht : public QTableView {
public:
    using QTableView::QTableView;

    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        const QRect zelle = visualRect(index);
        const bool links_sichtbar =
            index.isValid() && zelle.left() >= 0 && zelle.left() < viewport()->width();
        const int seitlich = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        if (links_sichtbar)
            horizontalScrollBar()->setValue(seitlich);
    }
};

} // namespace

QTableView* Neue_Tabelle(QWidget* eltern, const char* name, TTabellen_Modell* modell) {
    auto* t = new TTabellen_Ansicht(eltern);
    t->setObjectName(QLatin1String(name));
    t->setModel(modell);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // only the model's writable column opens an editor: a click into it, or typing there
    t->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                       QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    t->setItemDelegate(new TZellen_Zeichner(modell, t));
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // the titles stay in the font their columns were measured with: a selected row would draw every title
    // bold, wider than its column
    t->horizontalHeader()->setHighlightSections(false);
    t->setWordWrap(false);
    return t;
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
    case Qt::EditRole:
        if (c == quelle_.schreibbar && quelle_.bearbeiten)
            return quelle_.bearbeiten(index.row() + 1);
        return quelle_.zelle(c, index.row() + 1);
    case Qt::TextAlignmentRole:
        if (quelle_.oben.contains(c))
            return QVariant((rechts_.contains(c)  ? Qt::AlignRight
                             : mitte_.contains(c) ? Qt::AlignHCenter
                                                  : Qt::AlignLeft) |
                            Qt::AlignTop);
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

Qt::ItemFlags TTabellen_Modell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == quelle_.schreibbar && quelle_.schreiben)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TTabellen_Modell::setData(const QModelIndex& index, const QVariant& wert, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    quelle_.schreiben(index.row() + 1, wert.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant TTabellen_Modell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !quelle_.zelle)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Anzeige(quelle_.zelle(section, 0));
}

} // namespace Auswertung_Intern
