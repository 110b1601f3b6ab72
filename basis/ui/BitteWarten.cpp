#include "basis/ui/BitteWarten.h"

#include "platform/core/Format.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

using Text::T;

TForm_BitteWarten::TForm_BitteWarten(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form_BitteWarten"));
    setFixedSize(417, 130);
    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Panel1"));
    rahmen->setFrameShape(QFrame::Panel);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setLineWidth(2);
    rahmen->setGeometry(rect());
    Panel1 = rahmen;
    Titel = new QLabel(Panel1);
    Titel->setObjectName(QStringLiteral("Titel"));
    Titel->setGeometry(8, 11, 399, 47);
    Titel->setAlignment(Qt::AlignCenter);
    Titel->setWordWrap(true);
    Titel->setTextFormat(Qt::PlainText);
    Cipo = new QLabel(Panel1);
    Cipo->setObjectName(QStringLiteral("Cipo"));
    Cipo->setGeometry(8, 62, 399, 24);
    Cipo->setAlignment(Qt::AlignCenter);
    Cipo->hide();
    ProgressBar = new QProgressBar(Panel1);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setGeometry(2, 130 - 2 - 29, 417 - 4, 29);
    zeitgeber_ = new QTimer(this);
    zeitgeber_->setInterval(400);
    connect(zeitgeber_, &QTimer::timeout, this,
            Fehlerschutz::Geschuetzt([this] { BitteWarten_Zeitgeber(); }));
    // FormCreate
    TForm_Main::Schrift_Setzen(this);
}

void TForm_BitteWarten::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TForm_BitteWarten::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        zeitgeber_->stop();
}

void TForm_BitteWarten::FormShow() {
    Cipo->hide();
    spo2_text_ = T("Neue_Texte_2", "Die_SpO2_Werte_werden_eingelesen");
    warte_text_ = T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick");
    for (QLabel* l : {Titel, Cipo}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    position_ = 0;
    ProgressBar->setValue(0);
    zeitgeber_->start();
}

void TForm_BitteWarten::Zeigen(const QString& titel) {
    Titel->setText(Text::Anzeige(titel));
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (isVisible()) // showing it again restarts the bar
        FormShow();
    else
        show();
    raise();
    Oberflaeche::Nachrichten_Verarbeiten();
}

void TForm_BitteWarten::Schliessen() {
    hide();
}

void TForm_BitteWarten::Fortschritt() {
    position_ = std::min(position_ + 1, ProgressBar->maximum());
    ProgressBar->setValue(position_);
}

void TForm_BitteWarten::SpO2_Fortschritt(uint32_t pos, uint32_t max) {
    spo2_fortschritt_.store(uint64_t(pos) << 32 | max);
}

void TForm_BitteWarten::BitteWarten_Zeitgeber() {
    ++position_;
    if (position_ >= ProgressBar->maximum())
        position_ = 0;
    ProgressBar->setValue(position_);

    const uint64_t fortschritt = spo2_fortschritt_.load();
    const auto max = static_cast<uint32_t>(fortschritt);
    if (max == 0)
        return;
    const auto pos = static_cast<uint32_t>(fortschritt >> 32);
    const int p = static_cast<int>(Formatierung::Runden(double(pos) / double(max) * 100.0));
    Cipo->setVisible(p < 100);
    if (p < 100) {
        Titel->setText(spo2_text_ + QLatin1Char('\n') + warte_text_);
        Cipo->setText(Formatierung::Format(QStringLiteral("%3d %%"), {p}));
    } else {
        Titel->setText(QLatin1Char('\n') + warte_text_);
    }
}

Oberflaeche::Warten_Funktionen TForm_BitteWarten::Funktionen() {
    return {[this](const QString& titel) { Zeigen(titel); }, [this] { Schliessen(); },
            [this] { Fortschritt(); }, [this](uint32_t pos, uint32_t max) { SpO2_Fortschritt(pos, max); }};
}
