#include "basis/ui/DlgForm.h"

#include "basis/core/Oberflaeche.h"
#include "basis/ui/BitteWarten.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <memory>

using Text::T;

namespace {

struct Tastenart {
    const char* schluessel;
    int ergebnis;
};

// bit k of the button set: caption key (section DIALOG) and result
const Tastenart kTasten[11] = {
    {"ID_JA", Oberflaeche::Ergebnis::Ja},
    {"ID_NEIN", Oberflaeche::Ergebnis::Nein},
    {"ID_OK", Oberflaeche::Ergebnis::OK},
    {"ID_ABBRUCH", Oberflaeche::Ergebnis::Abbruch},
    {"ID_ABBRECHEN", Oberflaeche::Ergebnis::Abbrechen},
    {"ID_WIEDERHOLEN", Oberflaeche::Ergebnis::Wiederholen},
    {"ID_IGNORIEREN", Oberflaeche::Ergebnis::Ignorieren},
    {"ID_ALLE", Oberflaeche::Ergebnis::Alle},
    {"ID_NEINZUALLES", Oberflaeche::Ergebnis::Alle},
    {"ID_JAZUALLES", Oberflaeche::Ergebnis::Alle},
    {"ID_HILFE", Oberflaeche::Ergebnis::Alle},
};

// The captions, read anew for each message so that a language change shows at once.
std::array<QString, 11> Beschriftungen() {
    return {T("DIALOG", "ID_JA"),         T("DIALOG", "ID_NEIN"),      T("DIALOG", "ID_OK"),
            T("DIALOG", "ID_ABBRUCH"),    T("DIALOG", "ID_ABBRECHEN"), T("DIALOG", "ID_WIEDERHOLEN"),
            T("DIALOG", "ID_IGNORIEREN"), T("DIALOG", "ID_ALLE"),      T("DIALOG", "ID_NEINZUALLES"),
            T("DIALOG", "ID_JAZUALLES"),  T("DIALOG", "ID_HILFE")};
}

struct Art {
    QStyle::StandardPixmap bild;
    QColor farbe;
};

Art Art_Fuer(int typ) {
    switch (typ) {
    case Oberflaeche::Fehler:
        return {QStyle::SP_MessageBoxCritical, QColor(255, 0, 0)};
    case Oberflaeche::Information:
        return {QStyle::SP_MessageBoxInformation, QColor(0, 0, 128)};
    case Oberflaeche::Bestaetigung:
        return {QStyle::SP_MessageBoxQuestion, QColor(0, 0, 0)};
    default:
        return {QStyle::SP_MessageBoxWarning, QColor(0, 0, 128)};
    }
}

QString Titel_Fuer(int typ) {
    switch (typ) {
    case Oberflaeche::Fehler:
        return T("DIALOG", "ID_ERROR");
    case Oberflaeche::Information:
        return T("DIALOG", "ID_INFORMATION");
    case Oberflaeche::Bestaetigung:
        return T("DIALOG", "ID_CONFIRMATION");
    default:
        return T("DIALOG", "ID_WARNING");
    }
}

// The message broken into lines no wider than `breite` pixels in `schrift`: at word boundaries, and inside
// a word (a long path) only where it does not fit on a line of its own. Existing line breaks stay.
QString Umbrechen(const QString& text, const QFont& schrift, int breite) {
    QStringList zeilen;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& absatz : text.split(QLatin1Char('\n'))) {
        QTextLayout satz(absatz, schrift);
        satz.setTextOption(option);
        satz.beginLayout();
        bool leer = true;
        for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
            zeile.setLineWidth(breite);
            QString stueck = absatz.mid(zeile.textStart(), zeile.textLength());
            while (!stueck.isEmpty() && stueck.back().isSpace())
                stueck.chop(1);
            zeilen << stueck;
            leer = false;
        }
        satz.endLayout();
        if (leer)
            zeilen << QString();
    }
    return zeilen.join(QLatin1Char('\n'));
}

// Brings its window back when it is minimised.
class TZurueckholen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* fenster = qobject_cast<QWidget*>(o);
        if (fenster && e->type() == QEvent::WindowStateChange && fenster->isMinimized()) {
            QPointer<QWidget> f(fenster);
            QTimer::singleShot(0, fenster, [f] {
                if (!f || !f->isVisible())
                    return;
                f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
                f->raise();
                f->activateWindow();
            });
        }
        return QObject::eventFilter(o, e);
    }
};

// Whether the button of `ergebnis` is the one a Vorgabe_ bit of the set names as the default.
bool Ist_Vorgabe(uint16_t tasten, int ergebnis) {
    namespace T = Oberflaeche::Tasten;
    namespace E = Oberflaeche::Ergebnis;
    if (tasten & T::Vorgabe_Nein)
        return ergebnis == E::Nein;
    if (tasten & T::Vorgabe_Abbruch)
        return ergebnis == E::Abbruch || ergebnis == E::Abbrechen;
    return false;
}

} // namespace

TDlgFrm::TDlgFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DlgFrm"));
    setModal(true);
    DlgForm::Nicht_Minimierbar(this);
    resize(373, 79);
    Icon = new QLabel(this);
    Icon->setObjectName(QStringLiteral("Icon"));
    Icon->setGeometry(8, 2, 37, 34);
    Icon->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(51, 4);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 79 - 38, 373, 38);
    for (int i = 0; i < 3; ++i) {
        auto* t = new QPushButton(Panel1);
        t->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        t->setGeometry(0, 4, 120, 33);
        t->hide();
        BitBtn[i] = t;
    }
}

void TDlgFrm::reject() {
    done(Oberflaeche::Ergebnis::Abbruch);
}

void TDlgFrm::Aufbauen(const QString& meldung, int typ, uint16_t tasten) {
    for (QPushButton* t : BitBtn) {
        t->hide();
        t->disconnect(this);
    }

    Art art = Art_Fuer(typ);
    Icon->setPixmap(style()->standardIcon(art.bild, nullptr, this).pixmap(32, 32));
    setWindowTitle(Titel_Fuer(typ));
    QPalette farben = Label1->palette();
    farben.setColor(QPalette::WindowText, art.farbe);
    Label1->setPalette(farben);
    Label1->setText(Text::Anzeige(meldung));
    Label1->adjustSize();
    // the window fits on the screen it opens on, and a line stays short enough to be read: a longer
    // message is broken into lines
    const int label_breite_max = std::min(Hoechste_Breite() - Label1->x() - 10, Lesbare_Breite());
    if (Label1->width() > label_breite_max) {
        Label1->setText(Umbrechen(Text::Anzeige(meldung), Label1->font(), label_breite_max));
        Label1->adjustSize();
    }

    const auto beschriftung = Beschriftungen();
    anzahl_ = 0;
    QPushButton* vorgabe = nullptr;
    for (int bit = 0; bit < 11 && anzahl_ < 3; ++bit) {
        if (!(tasten & (1u << bit)))
            continue;
        QPushButton* t = BitBtn[anzahl_++];
        t->setText(beschriftung[bit]);
        t->setDefault(false);
        const int ergebnis = kTasten[bit].ergebnis;
        connect(t, &QPushButton::clicked, this, [this, ergebnis] { done(ergebnis); });
        if (!vorgabe || Ist_Vorgabe(tasten, ergebnis))
            vorgabe = t;
    }

    const int breite_tasten = BitBtn[0]->width();
    const int breite = std::max(Label1->x() + Label1->width() + 10, breite_tasten * anzahl_ + 30);
    const int oben = Label1->height() < Icon->height() ? Icon->height() : Label1->y() + Label1->height();
    const int hoehe = oben + BitBtn[0]->height() + 10;
    setFixedSize(breite, hoehe);
    Panel1->setGeometry(0, hoehe - Panel1->height(), breite, Panel1->height());

    int summe = 0;
    for (int i = 0; i < anzahl_; ++i)
        summe += BitBtn[i]->width();
    int links = (breite - (summe + 5 * (anzahl_ - 1))) / 2;
    for (int i = 0; i < anzahl_; ++i) {
        BitBtn[i]->move(links, BitBtn[i]->y());
        BitBtn[i]->show();
        links += BitBtn[i]->width() + 5;
    }
    if (vorgabe) {
        vorgabe->setDefault(true);
        vorgabe->setFocus();
    }
}

QPushButton* TDlgFrm::Vorgabetaste() const {
    for (int i = 0; i < anzahl_; ++i)
        if (BitBtn[i]->isDefault())
            return BitBtn[i];
    return nullptr;
}

QScreen* TDlgFrm::Bildschirm() const {
    // the screen of the window it belongs to, where it opens
    const QWidget* bezug = parentWidget() ? parentWidget()->window() : this;
    QScreen* bildschirm = bezug->screen();
    return bildschirm ? bildschirm : QGuiApplication::primaryScreen();
}

int TDlgFrm::Hoechste_Breite() const {
    QScreen* bildschirm = Bildschirm();
    return bildschirm ? bildschirm->availableGeometry().width() - 2 * kRahmen : 1024;
}

int TDlgFrm::Lesbare_Breite() const {
    constexpr int kZeichen_Je_Zeile = 90;
    return QFontMetrics(Label1->font()).averageCharWidth() * kZeichen_Je_Zeile;
}

namespace DlgForm {

int Dialog_Anzeigen(const QString& meldung, int typ, uint16_t tasten) {
    // The wait window stays on top of everything: a message shown while it is up would sit behind it
    // and the program would seem to hang. It steps aside while the message is shown.
    struct Warten_Beiseite {
        QPointer<TForm_BitteWarten> w =
            Form_BitteWarten && Form_BitteWarten->isVisible() ? Form_BitteWarten : nullptr;
        Warten_Beiseite() {
            if (w)
                w->hide();
        }
        ~Warten_Beiseite() {
            if (w) {
                w->show();
                w->raise();
            }
        }
    } beiseite;
    QWidget* eigner = QApplication::activeWindow();
    if (!eigner && Form_Main && Form_Main->isVisible())
        eigner = Form_Main;
    auto dialog = std::make_unique<TDlgFrm>(eigner);
    TForm_Main::Schrift_Setzen(dialog.get());
    TDlgFrm* vorher = std::exchange(DlgFrm, dialog.get());
    dialog->Aufbauen(meldung, typ, tasten);
    if (QScreen* bildschirm = dialog->Bildschirm())
        dialog->move(bildschirm->availableGeometry().center() - dialog->rect().center());
    int ergebnis = dialog->exec();
    DlgFrm = vorher;
    dialog.reset();
    Oberflaeche::Nachrichten_Verarbeiten();
    return ergebnis;
}

void Nicht_Minimierbar(QWidget* fenster) {
    fenster->installEventFilter(new TZurueckholen(fenster));
}

} // namespace DlgForm
