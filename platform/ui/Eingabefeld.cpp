#include "platform/ui/Eingabefeld.h"

#include "platform/core/Cp1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <algorithm>

namespace Eingabefeld {
namespace {

// The typing limit, kept apart from the maximum length, which a longer stored value raises.
const char* const kGrenze = "kw_eingabe_grenze";

int Grenze(const QLineEdit* feld) {
    const QVariant g = feld->property(kGrenze);
    return g.isValid() ? g.toInt() : feld->maxLength();
}

} // namespace

void Grenze_Setzen(QLineEdit* feld, int laenge) {
    feld->setProperty(kGrenze, laenge);
    feld->setMaxLength(std::max(laenge, int(feld->text().size())));
}

void Text_Setzen(QLineEdit* feld, const QString& text) {
    const int grenze = Grenze(feld);
    feld->setProperty(kGrenze, grenze);
    // the length first: a shorter limit would cut the text being set
    feld->setMaxLength(std::max(grenze, int(text.size())));
    const QValidator* regel = feld->validator();
    feld->setValidator(nullptr);
    feld->setText(text);
    feld->setValidator(regel);
}

void Hinweis_Zeigen(QLineEdit* feld, const QString& hinweis) {
    QToolTip::showText(feld->mapToGlobal(QPoint(0, feld->height())), hinweis, feld, QRect(), 4000);
}

TSpeicherbar::TSpeicherbar(QLineEdit* feld, Zeichen art, std::function<QString()> hinweis)
    : QValidator(feld), feld_(feld), art_(art), hinweis_(std::move(hinweis)) {}

bool TSpeicherbar::Erlaubt(QChar c, Zeichen art) {
    if (!Cp1252::Darstellbar(QString(c)))
        return false;
    return art == Zeichen::Alle || c.isLetterOrNumber();
}

QValidator::State TSpeicherbar::validate(QString& text, int& pos) const {
    QString behalten;
    behalten.reserve(text.size());
    int neue_pos = pos;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // a control character (a pasted line break or tab) would break the line it is stored in: a line
        // of a GDT file, a letterhead line, a field of the database
        if (Erlaubt(text[i], art_) && text[i].category() != QChar::Other_Control)
            behalten.append(text[i]);
        else if (i < pos)
            --neue_pos;
    }
    if (behalten.size() == text.size())
        return Acceptable;
    text = behalten;
    pos = std::max(0, neue_pos);
    if (feld_ && hinweis_)
        Hinweis_Zeigen(feld_, hinweis_());
    return Acceptable;
}

TSpeicherbar* Speicherbar_Machen(QLineEdit* feld, Zeichen art, std::function<QString()> hinweis) {
    auto* regel = new TSpeicherbar(feld, art, std::move(hinweis));
    feld->setValidator(regel);
    return regel;
}

TSpeicherbarer_Text::TSpeicherbarer_Text(std::function<QString()> hinweis, QWidget* parent)
    : QTextEdit(parent), hinweis_(std::move(hinweis)) {
    setAcceptRichText(false);
}

QString TSpeicherbarer_Text::Behalten(const QString& text) {
    QString behalten;
    behalten.reserve(text.size());
    for (QChar c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
            TSpeicherbar::Erlaubt(c, Zeichen::Alle))
            behalten.append(c);
    return behalten;
}

void TSpeicherbarer_Text::Hinweis_Zeigen() {
    if (hinweis_)
        QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), hinweis_(), this, QRect(),
                           4000);
}

void TSpeicherbarer_Text::keyPressEvent(QKeyEvent* e) {
    // only a key that brings characters the files cannot hold is changed; every other key (Enter,
    // Tab, shortcuts) is the editor's own
    const QString text = e->text();
    const QString behalten = Behalten(text);
    if (behalten.size() == text.size()) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    if (!isReadOnly()) {
        if (!behalten.isEmpty())
            textCursor().insertText(behalten);
        ensureCursorVisible();
        Hinweis_Zeigen();
    }
    e->accept();
}

void TSpeicherbarer_Text::inputMethodEvent(QInputMethodEvent* e) {
    const QString behalten = Behalten(e->commitString());
    if (behalten.size() == e->commitString().size()) {
        QTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent gefiltert(e->preeditString(), e->attributes());
    gefiltert.setCommitString(behalten, e->replacementStart(), e->replacementLength());
    QTextEdit::inputMethodEvent(&gefiltert);
    e->setAccepted(gefiltert.isAccepted());
    Hinweis_Zeigen();
}

bool TSpeicherbarer_Text::canInsertFromMimeData(const QMimeData* quelle) const {
    return quelle->hasText() || quelle->hasHtml();
}

void TSpeicherbarer_Text::insertFromMimeData(const QMimeData* quelle) {
    const QString text = quelle->hasText()   ? quelle->text()
                         : quelle->hasHtml() ? QTextDocumentFragment::fromHtml(quelle->html()).toPlainText()
                                             : QString();
    const QString behalten = Behalten(text);
    if (!behalten.isEmpty()) {
        textCursor().insertText(behalten);
        ensureCursorVisible();
    }
    if (behalten.size() != text.size())
        Hinweis_Zeigen();
}

} // namespace Eingabefeld
