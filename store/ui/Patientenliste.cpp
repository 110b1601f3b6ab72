#include "store/ui/Patientenliste.h"

#include "platform/core/Cp1252.h"
#include "basis/core/Definition.h"

#include <algorithm>

namespace {

constexpr std::array<qsizetype, 4> kBreiten{30, 30, 10, 10};
constexpr std::array<qsizetype, 4> kAnfang{0, 30, 60, 70};
constexpr qsizetype kID_Anfang = 70;

// Alphabetical without regard to case: letters with accents or umlauts sort with their base letter.
QString Sortierschluessel(const QString& gefaltet) {
    bool ascii = true;
    for (QChar c : gefaltet)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return gefaltet;
    const QString zerlegt = gefaltet.normalized(QString::NormalizationForm_D);
    QString s;
    s.reserve(zerlegt.size());
    for (QChar c : zerlegt)
        if (c.category() != QChar::Mark_NonSpacing)
            s.append(c);
    return s;
}

constexpr qsizetype kZeilenlaenge = 80;

// Per byte value of the stored code page: the character, its case folding and its sort key character;
// einfach is false where folding or sort key is not a single character.
struct Zeichentabelle {
    std::array<char16_t, 256> zeichen{}, gefaltet{}, basis{};
    std::array<bool, 256> einfach{};
};

const Zeichentabelle& Zeichen() {
    static const Zeichentabelle t = [] {
        Zeichentabelle z;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString u = Cp1252::Nach_Unicode(&c, 1);
            const QString f = u.toCaseFolded();
            const QString k = Sortierschluessel(f);
            z.zeichen[size_t(b)] = u[0].unicode();
            z.einfach[size_t(b)] = f.size() == 1 && k.size() == 1;
            z.gefaltet[size_t(b)] = f.size() == 1 ? f[0].unicode() : u[0].unicode();
            z.basis[size_t(b)] = k.size() == 1 ? k[0].unicode() : u[0].unicode();
        }
        return z;
    }();
    return t;
}

// A name condition: nothing to check for a blank text or one that stands for every name ("*").
struct Namensbedingung {
    QString gefaltet;
    bool alle = true;
    explicit Namensbedingung(const QString& text) {
        const QString t = text.trimmed();
        alle = t.isEmpty() || t.startsWith(QChar('*'));
        gefaltet = t.toCaseFolded();
    }
};

} // namespace

TPatienten_Modell::TPatienten_Modell(QObject* parent) : QAbstractTableModel(parent) {}

void TPatienten_Modell::Neu_Aufbauen(const std::vector<Definition::Patient_Satz>& liste) {
    beginResetModel();
    sichtbar_.clear();
    alle_.clear();
    struct Roh {
        Eintrag e;
        QString schluessel;
    };
    std::vector<Roh> roh;
    roh.reserve(liste.size());
    const Zeichentabelle& tabelle = Zeichen();
    for (const Definition::Patient_Satz& p : liste) {
        if (p.Geloescht != 0)
            continue;
        Roh r;
        // the stored bytes go through the table: one decoding, folding and sort key per byte value
        const uint8_t* felder[4] = {p.Name.Roh().data(), p.Vorname.Roh().data(), p.Geburtsdatum.Roh().data(),
                                    p.ID.Roh().data()};
        const size_t laengen[4] = {28, 28, 10, 10};
        r.e.ganz = QString(kZeilenlaenge, QChar(' '));
        r.e.gefaltet = QString(kZeilenlaenge, QChar(' '));
        r.schluessel = QString(kZeilenlaenge, QChar(' '));
        QChar* ganz = r.e.ganz.data();
        QChar* gefaltet = r.e.gefaltet.data();
        QChar* schluessel = r.schluessel.data();
        bool einfach = true;
        for (size_t i = 0; i < 4; ++i) {
            const size_t n = std::min<size_t>(felder[i][0], laengen[i]);
            for (size_t j = 0; j < n; ++j) {
                const uint8_t b = felder[i][1 + j];
                const qsizetype k = kAnfang[i] + qsizetype(j);
                ganz[k] = QChar(tabelle.zeichen[b]);
                gefaltet[k] = QChar(tabelle.gefaltet[b]);
                schluessel[k] = QChar(tabelle.basis[b]);
                einfach = einfach && tabelle.einfach[b];
            }
        }
        if (!einfach) {
            // a character whose folding is longer than one character: the general way
            r.e.gefaltet = r.e.ganz.toCaseFolded();
            r.schluessel = Sortierschluessel(r.e.gefaltet);
        }
        roh.push_back(std::move(r));
    }
    // the first four characters of the key as one number decide most comparisons
    struct Platz {
        uint64_t vorn;
        uint32_t index;
    };
    std::vector<Platz> folge;
    folge.reserve(roh.size());
    for (uint32_t i = 0; i < roh.size(); ++i) {
        uint64_t vorn = 0;
        const QString& k = roh[i].schluessel;
        for (qsizetype j = 0; j < 4; ++j)
            vorn = (vorn << 16) | (j < k.size() ? k[j].unicode() : 0);
        folge.push_back({vorn, i});
    }
    std::sort(folge.begin(), folge.end(), [&](const Platz& a, const Platz& b) {
        if (a.vorn != b.vorn)
            return a.vorn < b.vorn;
        const int c = roh[a.index].schluessel.compare(roh[b.index].schluessel);
        return c != 0 ? c < 0 : roh[a.index].e.ganz < roh[b.index].e.ganz;
    });
    alle_.reserve(roh.size());
    for (const Platz& p : folge) {
        const uint32_t i = p.index;
        // only identical entries collapse; entries that differ in letter case are different patients
        if (!alle_.empty() && alle_.back().ganz == roh[i].e.ganz)
            continue;
        alle_.push_back(std::move(roh[i].e));
    }
    endResetModel();
}

template <typename Bedingung> void TPatienten_Modell::Auswaehlen(Bedingung&& bedingung) {
    beginResetModel();
    sichtbar_.clear();
    for (size_t i = 0; i < alle_.size(); ++i)
        if (bedingung(alle_[i]))
            sichtbar_.push_back(int(i));
    endResetModel();
}

void TPatienten_Modell::Nach_Name(const QString& name, const QString& id) {
    const QString t = name.trimmed();
    if (t.isEmpty()) {
        Leeren();
        return;
    }
    if (t.startsWith(QChar('*'))) {
        Auswaehlen([](const Eintrag&) { return true; });
        return;
    }
    const QString gefaltet = t.toCaseFolded();
    const QString id_t = id.trimmed();
    Auswaehlen([&](const Eintrag& e) {
        return e.gefaltet.startsWith(gefaltet) &&
               (id_t.isEmpty() || QStringView(e.ganz).mid(kID_Anfang).startsWith(id_t));
    });
}

void TPatienten_Modell::Nach_ID(const QString& id, const QString& name) {
    const QString t = id.trimmed();
    if (t.isEmpty()) {
        Leeren();
        return;
    }
    const Namensbedingung n(name);
    Auswaehlen([&](const Eintrag& e) {
        return QStringView(e.ganz).mid(kID_Anfang).startsWith(t) &&
               (n.alle || e.gefaltet.startsWith(n.gefaltet));
    });
}

void TPatienten_Modell::Leeren() {
    beginResetModel();
    sichtbar_.clear();
    endResetModel();
}

QString TPatienten_Modell::Spalte(int zeile, int spalte) const {
    if (zeile < 0 || size_t(zeile) >= sichtbar_.size() || spalte < 0 || spalte > 3)
        return QString();
    return alle_[size_t(sichtbar_[size_t(zeile)])].ganz.mid(kAnfang[size_t(spalte)],
                                                            kBreiten[size_t(spalte)]);
}

QString TPatienten_Modell::ID(int zeile) const {
    return Spalte(zeile, 3).right(10);
}

void TPatienten_Modell::Titel_Setzen(const std::array<QString, 4>& titel) {
    titel_ = titel;
    emit headerDataChanged(Qt::Horizontal, 0, 3);
}

int TPatienten_Modell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sichtbar_.size());
}

int TPatienten_Modell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TPatienten_Modell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return Spalte(index.row(), index.column());
}

QVariant TPatienten_Modell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3)
        return {};
    return titel_[size_t(section)];
}
