#include "basis/ui/Verzeichnis_Auswahl.h"

#include "basis/ui/DlgForm.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// the smallest sizes; the window opens larger, within the screen
constexpr int kBaum_Breite = 306;
constexpr int kListe_Breite = 309;
constexpr int kHoehe = 362;
constexpr int kAnzeige_Breite = 560; // the tree alone
constexpr int kAnzeige_Hoehe = 560;
constexpr int kPfad = Qt::UserRole;         // the node's directory
constexpr int kLaufwerk = Qt::UserRole + 1; // true for a root
const QString kPlatzhalter = QStringLiteral("y");

// Kernel and memory file systems: nothing there is a place for a database or a backup.
bool Virtuell(const QByteArray& typ) {
    static const std::set<QByteArray> virtuell = {
        "proc",      "sysfs",      "devtmpfs", "devpts",  "tmpfs",       "ramfs",    "cgroup",
        "cgroup2",   "securityfs", "debugfs",  "tracefs", "pstore",      "bpf",      "mqueue",
        "hugetlbfs", "configfs",   "fusectl",  "autofs",  "binfmt_misc", "efivarfs", "rpc_pipefs",
        "nsfs",      "selinuxfs",  "squashfs", "none"};
    return virtuell.count(typ) > 0;
}

bool Netz(const QByteArray& typ) {
    return typ.startsWith("nfs") || typ == "cifs" || typ.startsWith("smb") || typ == "fuse.sshfs" ||
           typ == "9p";
}

// Same directory, links and "." resolved; a directory that does not exist compares by its clean form.
bool Gleiches_Verzeichnis(const QString& a, const QString& b) {
    auto form = [](const QString& p) {
        const QString c = QFileInfo(p).canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(p) : c;
    };
    return form(a) == form(b);
}

QString Kind_Pfad(const QString& eltern, const QString& name) {
    return eltern.endsWith(QLatin1Char('/')) ? eltern + name : eltern + QLatin1Char('/') + name;
}

void Platzhalter_Anhaengen(QTreeWidgetItem* knoten) {
    knoten->addChild(new QTreeWidgetItem(QStringList{kPlatzhalter}));
}

} // namespace

TForm_Verzeichnis_Auswahl::TForm_Verzeichnis_Auswahl(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form_Verzeichnis_Auswahl"));
    setModal(true);

    Verzeichnis = new QTreeWidget(this);
    Verzeichnis->setObjectName(QStringLiteral("Verzeichnis"));
    Verzeichnis->setHeaderHidden(true);
    Verzeichnis->setMinimumWidth(kBaum_Breite);
    FileListBox = new QListWidget(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setMinimumWidth(kListe_Breite);
    FileListBox->installEventFilter(this);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(60);
    Taste_Ok = new QPushButton(Panel3);
    Taste_Ok->setObjectName(QStringLiteral("Taste_Ok"));
    Taste_Abbruch = new QPushButton(Panel3);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    auto* tasten = new QHBoxLayout(Panel3);
    tasten->addStretch(1);
    for (QPushButton* t : {Taste_Ok, Taste_Abbruch}) {
        t->setMinimumSize(120, 33);
        t->setAutoDefault(false);
        tasten->addWidget(t);
    }
    Taste_Ok->setDefault(true); // Enter chooses what is selected
    tasten->addStretch(1);

    auto* oben = new QHBoxLayout;
    oben->setContentsMargins(5, 5, 5, 0);
    oben->setSpacing(0);
    oben->addWidget(Verzeichnis, 1);
    oben->addWidget(FileListBox, 1);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(oben, 1);
    spalte->addWidget(Panel3);

    connect(Taste_Ok, &QPushButton::clicked, this, [this] { done(Oberflaeche::Ergebnis::OK); });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { done(Oberflaeche::Ergebnis::Abbruch); });
    connect(Verzeichnis, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* k) { Fehlerschutz::Ausfuehren([&] { VerzeichnisExpanding(k); }); });
    connect(Verzeichnis, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* k) { Fehlerschutz::Ausfuehren([&] { VerzeichnisCollapsed(k); }); });
    connect(Verzeichnis, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* k) { Fehlerschutz::Ausfuehren([&] { VerzeichnisChange(k); }); });
    connect(FileListBox, &QListWidget::itemSelectionChanged, this,
            Fehlerschutz::Geschuetzt([this] { FileListBoxChange(); }));
    connect(FileListBox, &QListWidget::itemDoubleClicked, this,
            Fehlerschutz::Geschuetzt([this] { FileListBoxDblClick(); }));

    DlgForm::Nicht_Minimierbar(this);

    // FormCreate
    TForm_Main::Schrift_Setzen(this);
    Ausgeschlossenes_Verzeichnis.clear();
    Dateimodus_Setzen(false);
    Laufwerke_Einlesen();
}

void TForm_Verzeichnis_Auswahl::Dateimodus_Setzen(bool dateien) {
    FileListBox->setVisible(dateien);
    setMinimumSize(kBaum_Breite + (dateien ? kListe_Breite : 0) + 10, kHoehe);
    Groesse_Einrichten();
}

void TForm_Verzeichnis_Auswahl::Groesse_Einrichten() {
    // wide enough for the title beside the frame's buttons, never larger than the screen
    QFont titel_schrift = font();
    titel_schrift.setBold(true);
    const int titel = QFontMetrics(titel_schrift).horizontalAdvance(windowTitle()) + 160;
    QSize groesse(std::max({kAnzeige_Breite + (Dateimodus() ? kListe_Breite : 0), titel, minimumWidth()}),
                  kAnzeige_Hoehe);
    if (QScreen* s = screen())
        groesse = groesse.boundedTo(s->availableGeometry().size() - QSize(40, 60));
    resize(groesse.expandedTo(minimumSize()));
}

bool TForm_Verzeichnis_Auswahl::Dateimodus() const {
    return !FileListBox->isHidden();
}

QStringList TForm_Verzeichnis_Auswahl::Laufwerke(bool dateimodus) {
    QStringList wurzeln;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady() || Virtuell(s.fileSystemType()))
            continue;
        if (s.isReadOnly() && !dateimodus)
            continue;
        const QString pfad = QDir::cleanPath(s.rootPath());
        if (QFileInfo(pfad).isDir()) // single files mounted into a container are no drives
            wurzeln << pfad;
    }
    std::sort(wurzeln.begin(), wurzeln.end());
    wurzeln.erase(std::unique(wurzeln.begin(), wurzeln.end()), wurzeln.end());
    return wurzeln;
}

QString TForm_Verzeichnis_Auswahl::Knoten_Pfad(const QTreeWidgetItem* knoten) {
    return knoten ? knoten->data(0, kPfad).toString() : QString();
}

void TForm_Verzeichnis_Auswahl::Laufwerke_Einlesen() {
    Verzeichnis->clear();
    const bool dateien = Dateimodus();
    for (const QString& pfad : Laufwerke(dateien)) {
        const QStorageInfo info(pfad);
        QStyle::StandardPixmap bild = QStyle::SP_DriveHDIcon;
        if (Netz(info.fileSystemType()))
            bild = QStyle::SP_DriveNetIcon;
        else if (info.isReadOnly())
            bild = QStyle::SP_DriveCDIcon;
        auto* knoten = new QTreeWidgetItem(QStringList{pfad});
        knoten->setData(0, kPfad, pfad);
        knoten->setData(0, kLaufwerk, true);
        knoten->setIcon(0, style()->standardIcon(bild));
        Platzhalter_Anhaengen(knoten);
        Verzeichnis->addTopLevelItem(knoten);
    }
}

void TForm_Verzeichnis_Auswahl::Unterverzeichnisse_Einlesen(QTreeWidgetItem* knoten) {
    if (!knoten)
        return;
    const QString pfad = Knoten_Pfad(knoten);
    const QStringList namen =
        QDir(pfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : namen)
        Kind_Anlegen(knoten, name);
}

QTreeWidgetItem* TForm_Verzeichnis_Auswahl::Kind_Anlegen(QTreeWidgetItem* knoten, const QString& name) {
    auto* kind = new QTreeWidgetItem(QStringList{name});
    kind->setData(0, kPfad, Kind_Pfad(Knoten_Pfad(knoten), name));
    kind->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    Platzhalter_Anhaengen(kind);
    knoten->addChild(kind);
    return kind;
}

void TForm_Verzeichnis_Auswahl::VerzeichnisExpanding(QTreeWidgetItem* knoten) {
    // read anew at each opening, so directories created meanwhile appear
    Verzeichnis->setUpdatesEnabled(false);
    qDeleteAll(knoten->takeChildren());
    Unterverzeichnisse_Einlesen(knoten);
    knoten->sortChildren(0, Qt::AscendingOrder);
    Verzeichnis->setUpdatesEnabled(true);
    if (!knoten->data(0, kLaufwerk).toBool())
        knoten->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
}

void TForm_Verzeichnis_Auswahl::VerzeichnisCollapsed(QTreeWidgetItem* knoten) {
    if (!knoten->data(0, kLaufwerk).toBool())
        knoten->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
}

void TForm_Verzeichnis_Auswahl::VerzeichnisChange(QTreeWidgetItem* knoten) {
    Gewaehlter_Pfad = Knoten_Pfad(knoten);
    const QFileInfo info(Gewaehlter_Pfad);
    if (Dateimodus()) {
        // OK follows the choice of a file
        FileListBox->clear();
        Taste_Ok->setEnabled(false);
        if (Gewaehlter_Pfad.isEmpty())
            return;
        const QDir dir(Gewaehlter_Pfad);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.BAK")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            auto* eintrag =
                new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), name, FileListBox);
            eintrag->setData(kPfad, dir.filePath(name));
        }
        return;
    }
    const bool ausgeschlossen = !Ausgeschlossenes_Verzeichnis.isEmpty() &&
                                Gleiches_Verzeichnis(Gewaehlter_Pfad, Ausgeschlossenes_Verzeichnis);
    Taste_Ok->setEnabled(!Gewaehlter_Pfad.isEmpty() && info.isDir() && info.isReadable() && !ausgeschlossen);
}

void TForm_Verzeichnis_Auswahl::FileListBoxChange() {
    const QList<QListWidgetItem*> gewaehlt = FileListBox->selectedItems();
    Gewaehlter_Pfad = gewaehlt.isEmpty() ? QString() : gewaehlt.front()->data(kPfad).toString();
    Taste_Ok->setEnabled(!gewaehlt.isEmpty());
}

void TForm_Verzeichnis_Auswahl::FileListBoxDblClick() {
    const QList<QListWidgetItem*> gewaehlt = FileListBox->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    Gewaehlter_Pfad = gewaehlt.front()->data(kPfad).toString();
    done(Oberflaeche::Ergebnis::OK);
}

bool TForm_Verzeichnis_Auswahl::eventFilter(QObject* o, QEvent* e) {
    if (o == FileListBox && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Fehlerschutz::Ausfuehren([this] { FileListBoxDblClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QTreeWidgetItem* TForm_Verzeichnis_Auswahl::Pfad_Oeffnen(const QString& pfad) {
    const QString ziel = QDir::cleanPath(pfad);
    // the root with the longest mount path that holds the directory
    QTreeWidgetItem* knoten = nullptr;
    for (int i = 0; i < Verzeichnis->topLevelItemCount(); ++i) {
        QTreeWidgetItem* w = Verzeichnis->topLevelItem(i);
        const QString p = Knoten_Pfad(w);
        const bool darunter =
            ziel == p || ziel.startsWith(p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'));
        if (darunter && (!knoten || p.size() > Knoten_Pfad(knoten).size()))
            knoten = w;
    }
    if (!knoten)
        return nullptr;
    const QStringList teile =
        ziel.mid(Knoten_Pfad(knoten).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        knoten->setExpanded(true);
        QTreeWidgetItem* kind = nullptr;
        for (int i = 0; i < knoten->childCount() && !kind; ++i)
            if (knoten->child(i)->text(0) == teil)
                kind = knoten->child(i);
        // a hidden directory is not listed, but the way to a directory chosen before goes through it
        if (!kind && QFileInfo(Kind_Pfad(Knoten_Pfad(knoten), teil)).isDir()) {
            kind = Kind_Anlegen(knoten, teil);
            knoten->sortChildren(0, Qt::AscendingOrder);
        }
        if (!kind)
            return nullptr;
        knoten = kind;
    }
    Verzeichnis->setCurrentItem(knoten);
    Verzeichnis->scrollToItem(knoten);
    return knoten;
}

void TForm_Verzeichnis_Auswahl::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Fehlerschutz::Ausfuehren([this] { FormShow(); });
}

void TForm_Verzeichnis_Auswahl::FormShow() {
    Groesse_Einrichten();
    // over the page that opened it, at its top left, inside the screen
    if (Ueber && Ueber->isVisible()) {
        QPoint platz = Ueber->mapToGlobal(QPoint(0, 0));
        if (QScreen* s = screen()) {
            const QRect frei = s->availableGeometry();
            platz.setX(std::clamp(platz.x(), frei.left(), std::max(frei.left(), frei.right() - width())));
            platz.setY(std::clamp(platz.y(), frei.top(), std::max(frei.top(), frei.bottom() - height())));
        }
        move(platz);
    }
    Laufwerke_Einlesen();
    FileListBox->clear();
    Taste_Ok->setEnabled(false);
    // opened down to the current directory, which is selected and in view
    QString start = Startverzeichnis.isEmpty() ? QString() : QDir::cleanPath(Startverzeichnis);
    while (!start.isEmpty() && !QFileInfo(start).isDir() && start != QLatin1String("/"))
        start = QFileInfo(start).path();
    if (!start.isEmpty() && Pfad_Oeffnen(start))
        QTimer::singleShot(0, this, [this] {
            if (QTreeWidgetItem* k = Verzeichnis->currentItem())
                Verzeichnis->scrollToItem(k, QAbstractItemView::PositionAtCenter);
        });
    Verzeichnis->setFocus();
}
