#include "reports/ui/MyPreview.h"

#include "platform/report/Zeichnen.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Symbole.h"
#include "basis/core/Text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using Text::T;

// The page shown, drawn when Qt paints it: white paper with a shadow on the scroll box's ground.
class TSeitenflaeche : public QWidget {
public:
    explicit TSeitenflaeche(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    static constexpr int Schatten = 5;   // shadow depth, pixels
    static constexpr double Rand = 0.05; // margin around the page, share of the page's width

    void Setzen(const Bericht::TDokument* dokument, int index, int zoom) {
        dokument_ = dokument;
        index_ = index;
        skala_ = zoom / 100.0 * logicalDpiX() / 72.0;
        if (dokument_) {
            const QSizeF seite(dokument_->Projekt->Seite.Breite * skala_,
                               dokument_->Projekt->Seite.Hoehe * skala_);
            rand_ = int(std::lround(seite.width() * Rand));
            seite_ = QRect(rand_, rand_, int(std::ceil(seite.width())), int(std::ceil(seite.height())));
            resize(seite_.width() + 2 * rand_ + Schatten, seite_.height() + 2 * rand_ + Schatten);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (!dokument_ || index_ < 0 || index_ >= dokument_->Seitenzahl())
            return;
        p.fillRect(seite_.translated(Schatten, Schatten), Qt::black);
        p.fillRect(seite_, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(seite_.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), seite_.size()));
        Bericht::Seite_Zeichnen(*dokument_, index_, p, skala_);
    }

private:
    const Bericht::TDokument* dokument_ = nullptr;
    int index_ = -1;
    double skala_ = 1;
    int rand_ = 0;
    QRect seite_;
};

namespace {

QToolButton* Glyphe(QWidget* eltern, QHBoxLayout* l, const char* name, const QIcon& bild,
                    const QString& zeichen = {}) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(QLatin1String(name));
    b->setIcon(bild);
    b->setText(zeichen);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setMinimumSize(32, 32);
    l->addWidget(b);
    return b;
}

} // namespace

TForm_MyPreview::TForm_MyPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_MyPreview"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(800, 600);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    flaeche_ = new TSeitenflaeche(ScrollBox1);
    ScrollBox1->setWidget(flaeche_);
    ScrollBox1->verticalScrollBar()->setSingleStep(20);
    ScrollBox1->horizontalScrollBar()->setSingleStep(20);
    haupt->addWidget(ScrollBox1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* l = new QHBoxLayout(Panel1);
    Taste_First = Glyphe(Panel1, l, "Taste_First", style()->standardIcon(QStyle::SP_MediaSkipBackward));
    Taste_Zurueck = Glyphe(Panel1, l, "Taste_Zurueck", style()->standardIcon(QStyle::SP_MediaSeekBackward));
    Taste_Vor = Glyphe(Panel1, l, "Taste_Vor", style()->standardIcon(QStyle::SP_MediaSeekForward));
    Taste_Last = Glyphe(Panel1, l, "Taste_Last", style()->standardIcon(QStyle::SP_MediaSkipForward));
    Taste_Zoom_Plus = Glyphe(Panel1, l, "Taste_Zoom_Plus", QIcon(), QStringLiteral("+"));
    Taste_Zoom_Minus = Glyphe(Panel1, l, "Taste_Zoom_Minus", QIcon(), QStringLiteral("\u2212"));
    Taste_Drucker = Glyphe(Panel1, l, "Taste_Drucker", Symbole::Befehl_Symbol(Symbole::Befehl::Drucken));
    l->addStretch(1);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* r = new QHBoxLayout(Panel2);
    r->setContentsMargins(0, 0, 0, 0);
    Taste_Abbruch = new QPushButton(Panel2);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setFocusPolicy(Qt::NoFocus);
    Taste_Abbruch->setAutoDefault(false);
    r->addWidget(Taste_Abbruch);
    l->addWidget(Panel2);
    haupt->addWidget(Panel1);

    connect(Taste_First, &QToolButton::clicked, this, [this] { btnFirstClick(); });
    connect(Taste_Zurueck, &QToolButton::clicked, this, [this] { btnPreviousClick(); });
    connect(Taste_Vor, &QToolButton::clicked, this, [this] { btnNextClick(); });
    connect(Taste_Last, &QToolButton::clicked, this, [this] { btnLastClick(); });
    connect(Taste_Zoom_Plus, &QToolButton::clicked, this, [this] { Taste_Zoom_PlusClick(); });
    connect(Taste_Zoom_Minus, &QToolButton::clicked, this, [this] { Taste_Zoom_MinusClick(); });
    connect(Taste_Drucker, &QToolButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_DruckerClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { Taste_AbbruchClick(); });
}

int TForm_MyPreview::Seitenzahl() const {
    return dokument_ ? dokument_->Seitenzahl() : 0;
}

void TForm_MyPreview::Vorschau_Starten(std::shared_ptr<const Bericht::TDokument> dokument, int zoom) {
    dokument_ = std::move(dokument);
    zoom_ = std::clamp(zoom, Zoom_Min, Zoom_Max);
    seite_ = 0;
    Seite_Zeigen(1);
}

void TForm_MyPreview::Seite_Zeigen(int seite) {
    const int n = Seitenzahl();
    seite_ = n > 0 ? std::clamp(seite, 1, n) : 0;
    flaeche_->Setzen(dokument_.get(), seite_ - 1, zoom_);
    NDRPreviewPageChange();
}

void TForm_MyPreview::NDRPreviewPageChange() {
    Taste_Abbruch->setText(T("Form_Einstellungen", "Taste_Abbrechen"));
    setWindowTitle(T("Form_MyPreview", "Titel"));
}

void TForm_MyPreview::Zoom_Setzen(int zoom) {
    zoom_ = std::clamp(zoom, Zoom_Min, Zoom_Max);
    flaeche_->Setzen(dokument_.get(), seite_ - 1, zoom_);
}

void TForm_MyPreview::btnFirstClick() {
    Seite_Zeigen(1);
}
void TForm_MyPreview::btnPreviousClick() {
    if (seite_ > 1)
        Seite_Zeigen(seite_ - 1);
}
void TForm_MyPreview::btnNextClick() {
    if (seite_ < Seitenzahl())
        Seite_Zeigen(seite_ + 1);
}
void TForm_MyPreview::btnLastClick() {
    Seite_Zeigen(Seitenzahl());
}
void TForm_MyPreview::Taste_Zoom_PlusClick() {
    Zoom_Setzen(zoom_ + Zoom_Schritt);
}
void TForm_MyPreview::Taste_Zoom_MinusClick() {
    Zoom_Setzen(zoom_ - Zoom_Schritt);
}

void TForm_MyPreview::Taste_DruckerClick() {
    if (Drucken)
        Drucken();
    Oberflaeche::Nachrichten_Verarbeiten();
    mit_tasten_ = true;
    done(Oberflaeche::Ergebnis::OK);
}

void TForm_MyPreview::Taste_AbbruchClick() {
    mit_tasten_ = true;
    done(Oberflaeche::Ergebnis::Abbruch);
}

void TForm_MyPreview::showEvent(QShowEvent* e) {
    mit_tasten_ = false;
    QDialog::showEvent(e);
}

// The close box: the window closes, not by its own buttons.
void TForm_MyPreview::reject() {
    done(Oberflaeche::Ergebnis::Abbruch);
}

void TForm_MyPreview::keyPressEvent(QKeyEvent* e) {
    if (FormKeyDown(e) || FormKeyPress(e))
        e->accept();
    else
        e->ignore();
}

bool TForm_MyPreview::FormKeyDown(QKeyEvent* e) {
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    const bool senkrecht = m == Qt::NoModifier || m == Qt::ControlModifier;
    // the range is the height (width) of what scrolls; a position beyond its end stops at the end
    const int bereich = v->maximum() + v->pageStep();
    const int hoehe = ScrollBox1->viewport()->height();
    const int p = seite_, n = Seitenzahl();
    switch (e->key()) {
    case Qt::Key_PageUp:
        if (!senkrecht)
            return false;
        if (v->value() != 0) {
            v->setValue(std::max(0, v->value() - hoehe));
        } else if (p > 1) {
            Seite_Zeigen(p - 1);
            v->setValue(v->maximum() + v->pageStep() - 1);
        } else {
            v->setValue(0);
        }
        return true;
    case Qt::Key_PageDown: {
        if (!senkrecht)
            return false;
        const int neu = v->value() + hoehe;
        if (neu < bereich) {
            v->setValue(neu);
        } else if (n > p) {
            Seite_Zeigen(p + 1);
            v->setValue(0);
        } else {
            v->setValue(bereich - 1);
        }
        return true;
    }
    case Qt::Key_End:
        if (!senkrecht)
            return false;
        v->setValue(bereich - 1);
        return true;
    case Qt::Key_Home:
        if (!senkrecht)
            return false;
        v->setValue(0);
        return true;
    case Qt::Key_Up: {
        if (!senkrecht)
            return false;
        const int neu = v->value() - v->singleStep();
        if (neu < 0) {
            if (p > 1) {
                Seite_Zeigen(p - 1);
                v->setValue(v->maximum() + v->pageStep());
            } else {
                v->setValue(0);
            }
        } else {
            v->setValue(neu);
        }
        return true;
    }
    case Qt::Key_Down: {
        if (!senkrecht)
            return false;
        const int neu = std::min(v->value() + v->singleStep(), bereich - 1);
        v->setValue(neu);
        if (v->value() < neu && n > p) {
            Seite_Zeigen(p + 1);
            v->setValue(0);
        }
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int schritt = m == Qt::ControlModifier                         ? h->singleStep()
                            : m == (Qt::ControlModifier | Qt::ShiftModifier) ? ScrollBox1->viewport()->width()
                                                                             : 0;
        if (schritt == 0)
            return false;
        const int hbereich = h->maximum() + h->pageStep();
        if (e->key() == Qt::Key_Left)
            h->setValue(std::max(0, h->value() - schritt));
        else
            h->setValue(std::min(hbereich - 1, h->value() + schritt));
        return true;
    }
    default:
        return false;
    }
}

bool TForm_MyPreview::FormKeyPress(QKeyEvent* e) {
    const QString t = e->text();
    if (e->key() == Qt::Key_Escape || t == QStringLiteral("x")) {
        done(Oberflaeche::Ergebnis::Abbruch);
        return true;
    }
    if (t.size() != 1)
        return false;
    const QChar c = t.at(0);
    if (QStringLiteral("eEwWfFnNpP+-01234567890.\r").contains(c)) {
        if (c == QChar('e') || c == QChar('E')) {
            btnLastClick();
            return true;
        }
        if (c == QChar('n') || c == QChar('N')) {
            btnNextClick();
            return true;
        }
        if (c == QChar('p') || c == QChar('P')) {
            btnPreviousClick();
            return true;
        }
        return false;
    }
    return true; // every other character is taken without effect
}
