#pragma once
// Input fields whose text goes into the program's files or onto paper, which hold code page 1252: line
// edits, and the text of several lines (TSpeicherbarer_Text). Two rules hold for every such field:
// - a maximum length limits typing only: a value the program puts into the field (a stored record, a
//   stored setting) is shown and saved whole, however long it is;
// - what is typed or pasted keeps every character the files can hold and drops only those they cannot
//   (outside code page 1252, or outside the field's allowed kind; in a line edit also control characters
//   such as a pasted line break or tab); when something was dropped, the field says so briefly in a
//   tooltip, never silently.
#include <QString>
#include <QTextEdit>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace Eingabefeld {

// Sets the typing limit of the field (its maximum length); a longer text already in it stays whole.
void Grenze_Setzen(QLineEdit* feld, int laenge);

// Puts a value into the field as it is: neither cut to the typing limit nor filtered by the field's
// typing rules. Typing afterwards stops at the limit or at this value's length, whichever is longer.
void Text_Setzen(QLineEdit* feld, const QString& text);

// Says briefly, in a tooltip below the field, that characters were left out (hinweis: the text).
void Hinweis_Zeigen(QLineEdit* feld, const QString& hinweis);

enum class Zeichen {
    Alle,               // any character of code page 1252
    Buchstaben_Ziffern, // letters and digits of code page 1252
};

// The typing rule of a field. `hinweis` gives the text shown when characters were dropped (read when
// it is shown, so it follows the current language).
class TSpeicherbar : public QValidator {
public:
    TSpeicherbar(QLineEdit* feld, Zeichen art, std::function<QString()> hinweis);
    State validate(QString& text, int& pos) const override;

    // True when the character can be typed into a field of this kind.
    static bool Erlaubt(QChar c, Zeichen art);

private:
    QLineEdit* feld_;
    Zeichen art_;
    std::function<QString()> hinweis_;
};

// Installs the typing rule on the field and returns it.
TSpeicherbar* Speicherbar_Machen(QLineEdit* feld, Zeichen art, std::function<QString()> hinweis);

// A text of several lines that goes into the files as plain text (the findings), under the rule of a
// Zeichen::Alle line edit: what is typed, pasted, dropped or composed keeps every character of code
// page 1252 and every line break and drops the others, saying so with `hinweis` beside the cursor.
// Pasted or dropped content comes in as its plain text (formatting and pictures are no part of the
// stored text). A text the program puts in (setPlainText) is shown as it is.
class TSpeicherbarer_Text : public QTextEdit {
public:
    explicit TSpeicherbarer_Text(std::function<QString()> hinweis, QWidget* parent = nullptr);

    // The part of the text a field of this kind takes.
    static QString Behalten(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;

private:
    void Hinweis_Zeigen();
    std::function<QString()> hinweis_;
};

} // namespace Eingabefeld
