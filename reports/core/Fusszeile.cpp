#include "reports/core/Fusszeile.h"

#include "platform/core/Format.h"

namespace Berichte {

namespace {

// Characters von..bis (1-based) of a short string's content, as far as the content reaches.
QString Zeichen(const QString& text, int von, int bis) {
    return text.mid(von - 1, bis - von + 1);
}

QString Teil(const QString& vorsatz, const QString& wert) {
    return wert.isEmpty() ? QString() : vorsatz + wert;
}

} // namespace

QString Messintervall_Text(const Definition::BD_Konfig_Eintrag& e) {
    if (e.MaxPumpdruck == 0)
        return {};
    return Formatierung::Format(QStringLiteral("%d %d %d %d "),
                                {int(e.Von), int(e.Bis), int(e.Messabstand), int(e.MaxPumpdruck) * 2});
}

QString Fusszeile(const Definition::TAufnahme& a, const Definition::BD_Konfiguration& k) {
    const QString konfig = a.Konfig_Zeile.Text();
    const QString version = a.Versions_Zeile.Text();

    const QString geraetetyp = Teil(QStringLiteral("| S:"), Zeichen(konfig, 5, 10).trimmed());
    const QString geraetenummer = Teil(QStringLiteral("| P:"), Zeichen(konfig, 11, 15).trimmed());
    const QString fw_text = Zeichen(version, 5, 6);
    const QString firmware =
        fw_text.isEmpty() || fw_text == QStringLiteral("  ") ? QString() : QStringLiteral("| FW:") + fw_text;
    QString batterie;
    bool zahl = false;
    const int fw = fw_text.trimmed().toInt(&zahl);
    const auto& roh = a.Versions_Zeile.Roh(); // [0] length, then the bytes
    if (zahl && fw >= 14 && roh[0] >= 10) {
        if (roh[9] == 0 && roh[10] == 0)
            batterie = QStringLiteral("| A");
        else if (roh[9] == 1 && roh[10] == 1)
            batterie = QStringLiteral("| B");
    }
    QString optionen;
    const QString o = Zeichen(konfig, 16, 16);
    if (o == QStringLiteral("1"))
        optionen = QStringLiteral("| KL");
    else if (o == QStringLiteral("2"))
        optionen = QStringLiteral("| ND");
    else if (o == QStringLiteral("3"))
        optionen = QStringLiteral("| KL ND");

    QString intervalle;
    const QString erstes = Messintervall_Text(k.Eintrag[0]);
    if (!erstes.isEmpty()) {
        intervalle = QStringLiteral("| MI:") + erstes;
        for (size_t i = 1; i < k.Eintrag.size(); ++i) {
            const QString t = Messintervall_Text(k.Eintrag[i]);
            if (t.isEmpty())
                break;
            intervalle += QStringLiteral("- ") + t;
        }
    }
    return Formatierung::Format(QStringLiteral("%-25s %s %s %s %s %s %s"),
                                {QStringLiteral("KardilonWin 8.1"), geraetetyp, geraetenummer, firmware,
                                 batterie, optionen, intervalle});
}

QString Fusszeile(const Datenbank::Offene_Aufnahme& aufnahme) {
    return Fusszeile(aufnahme.Aufnahme, aufnahme.Konfiguration);
}

} // namespace Berichte
