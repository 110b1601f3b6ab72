#include "basis/core/Sprache.h"

#include "platform/core/Cp1252.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QFile>
#include <QStringConverter>

namespace Sprache {
namespace {

constexpr qsizetype kMaxWertLaenge = 2047;

QString Datei_Text(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Textdatei_Dekodieren(f.readAll());
}

// Walks the lines of one section; stops when besuch returns false.
template <typename F> void Abschnitt_Durchlaufen(const QString& text, const QString& abschnitt, F besuch) {
    bool drin = false;
    bool gesehen = false;
    for (QStringView zeile : QStringView(text).split('\n')) {
        QStringView z = zeile.trimmed();
        if (z.isEmpty() || z.startsWith(';'))
            continue;
        if (z.startsWith('[')) {
            qsizetype ende = z.indexOf(']');
            QStringView name = ende > 0 ? z.mid(1, ende - 1).trimmed() : z.mid(1).trimmed();
            bool passt = name.compare(abschnitt, Qt::CaseInsensitive) == 0;
            if (drin && !passt)
                return; // the first section of that name counts
            drin = passt && !gesehen;
            gesehen = gesehen || passt;
            continue;
        }
        if (!drin)
            continue;
        qsizetype gleich = z.indexOf('=');
        if (gleich <= 0)
            continue;
        if (!besuch(z.left(gleich).trimmed(), z.mid(gleich + 1).trimmed()))
            return;
    }
}

} // namespace

QString Textdatei_Dekodieren(const QByteArray& inhalt) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(inhalt);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return Cp1252::Nach_Unicode(inhalt);
}

QString Ini_Wert(const QString& datei, const QString& abschnitt, const QString& schluessel) {
    QString text = Datei_Text(datei);
    QString wert;
    Abschnitt_Durchlaufen(text, abschnitt, [&](QStringView k, QStringView v) {
        if (k.compare(schluessel, Qt::CaseInsensitive) != 0)
            return true;
        if (v.size() >= 2 &&
            ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
            v = v.mid(1, v.size() - 2);
        wert = v.left(kMaxWertLaenge).toString();
        return false;
    });
    return wert;
}

QStringList Ini_Schluessel(const QString& datei, const QString& abschnitt) {
    QString text = Datei_Text(datei);
    QStringList namen;
    Abschnitt_Durchlaufen(text, abschnitt, [&](QStringView k, QStringView) {
        namen.append(k.toString());
        return true;
    });
    return namen;
}

QString Text_Lesen(const QString& abschnitt, const QString& schluessel) {
    const Einstellungen_Modell::In_Kraft_Satz& k = Einstellungen_Modell::In_Kraft();
    const QString& pfad = k.Programm_Verzeichnis;
    QString t;
    if (!k.Sprachdatei.isEmpty())
        t = Ini_Wert(pfad + '/' + k.Sprachdatei, abschnitt, schluessel);
    if (t.isEmpty())
        t = Ini_Wert(pfad + QStringLiteral("/ENGLISH.TXT"), abschnitt, schluessel);
    return t;
}

void Sprachdatei_Bestimmen(int index) {
    QString liste = Einstellungen_Modell::Programm_Verzeichnis() + QStringLiteral("/Language.txt");
    QString name = Ini_Wert(liste, QStringLiteral("COUNTRY"), QString::number(index));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei =
        name.isEmpty() ? QStringLiteral("Language.txt") : name;
}

QStringList Sprachen_Auflisten() {
    return Ini_Schluessel(Einstellungen_Modell::Programm_Verzeichnis() + QStringLiteral("/Language.txt"),
                          QStringLiteral("LANGUAGE"));
}

} // namespace Sprache
