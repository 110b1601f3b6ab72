#include "platform/ui/Eingabemaske.h"

#include <QStringList>

namespace Eingabemaske {
namespace {

struct Teile {
    QString muster;
    bool speichern = true;
    QChar leer = QChar('_');
};

Teile Zerlegen(const QString& maske) {
    Teile t;
    // the mask proper may itself contain escaped ';', so split from the end
    QStringList f = maske.split(';');
    if (f.size() >= 3) {
        t.leer = f.last().isEmpty() ? QChar(' ') : f.last().front();
        t.speichern = f[f.size() - 2] != QStringLiteral("0");
        f.removeLast();
        f.removeLast();
        t.muster = f.join(';');
    } else if (f.size() == 2) {
        t.speichern = f[1] != QStringLiteral("0");
        t.muster = f[0];
    } else {
        t.muster = maske;
    }
    return t;
}

} // namespace

Maske Uebersetzen(const QString& maske) {
    Teile t = Zerlegen(maske);
    QString qt;
    const QString& m = t.muster;
    for (qsizetype i = 0; i < m.size(); ++i) {
        QChar c = m[i];
        switch (c.unicode()) {
        case 'L':
            qt += 'A';
            break;
        case 'l':
            qt += 'a';
            break;
        case 'A':
            qt += 'N';
            break;
        case 'a':
            qt += 'n';
            break;
        case '0':
            qt += '9';
            break;
        case '9':
            qt += '0';
            break;
        case '#':
            qt += '#';
            break;
        case 'C':
            qt += 'X';
            break;
        case 'c':
            qt += 'x';
            break;
        case '!':
            break;
        case '>':
            qt += '>';
            break;
        case '<':
            if (i + 1 < m.size() && m[i + 1] == '>') {
                qt += '!';
                ++i;
            } else {
                qt += '<';
            }
            break;
        case '\\':
            if (i + 1 < m.size()) {
                qt += '\\';
                qt += m[++i];
            }
            break;
        default:
            // a literal; escape the characters Qt would read as placeholders or modifiers
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;").contains(c))
                qt += '\\';
            qt += c;
        }
    }
    qt += ';';
    qt += t.leer;
    return {qt, t.speichern};
}

} // namespace Eingabemaske
