#include "store/core/Befund.h"

#include "platform/core/Bytes.h"
#include "platform/core/Cp1252.h"
#include "store/core/Fehler.h"

#include <QStringList>
#include <vector>

namespace Datenbank {
namespace {

// Value tags of the component stream.
enum Tag : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

constexpr int kMaxTiefe = 64;
const QByteArray kSignatur("TPF0");
const QByteArray kZeilen("Lines.Strings");

QByteArray Kurztext(Bytes::Leser& l) {
    uint8_t n = l.u8();
    QByteArray b(n, Qt::Uninitialized);
    l.roh(b.data(), n);
    return b;
}

void Laenge_Ueberspringen(Bytes::Leser& l, uint64_t n) {
    if (n > l.rest())
        throw EFormat(EFormat::Befund, "findings stream ends inside a value");
    l.ueberspringen(size_t(n));
}

void Wert_Ueberspringen(Bytes::Leser& l, int tiefe);

// Reads one value whose tag has already been read.
void Wert_Nach_Tag(Bytes::Leser& l, uint8_t tag, int tiefe) {
    if (tiefe > kMaxTiefe)
        throw EFormat(EFormat::Befund, "findings stream nested too deeply");
    switch (tag) {
    case vaList:
        for (;;) {
            uint8_t t = l.u8();
            if (t == vaNull)
                return;
            Wert_Nach_Tag(l, t, tiefe + 1);
        }
    case vaInt8:
        Laenge_Ueberspringen(l, 1);
        return;
    case vaInt16:
        Laenge_Ueberspringen(l, 2);
        return;
    case vaInt32:
    case vaSingle:
        Laenge_Ueberspringen(l, 4);
        return;
    case vaExtended:
        Laenge_Ueberspringen(l, 10);
        return;
    case vaCurrency:
    case vaDate:
    case vaInt64:
    case vaDouble:
        Laenge_Ueberspringen(l, 8);
        return;
    case vaString:
    case vaIdent:
        Laenge_Ueberspringen(l, l.u8());
        return;
    case vaFalse:
    case vaTrue:
    case vaNil:
    case vaNull:
        return;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        Laenge_Ueberspringen(l, l.u32());
        return;
    case vaWString:
        Laenge_Ueberspringen(l, uint64_t(l.u32()) * 2);
        return;
    case vaSet:
        while (!Kurztext(l).isEmpty()) {
        }
        return;
    case vaCollection:
        for (;;) {
            uint8_t t = l.u8();
            if (t == vaNull)
                return;
            if (t == vaInt8 || t == vaInt16 || t == vaInt32) {
                Wert_Nach_Tag(l, t, tiefe + 1);
                t = l.u8();
            }
            if (t != vaList)
                throw EFormat(EFormat::Befund, "findings stream: collection item without a property list");
            for (;;) {
                QByteArray name = Kurztext(l);
                if (name.isEmpty())
                    break;
                Wert_Ueberspringen(l, tiefe + 1);
            }
        }
    default:
        throw EFormat(EFormat::Befund, "findings stream: unknown value");
    }
}

void Wert_Ueberspringen(Bytes::Leser& l, int tiefe) {
    Wert_Nach_Tag(l, l.u8(), tiefe);
}

QString Zeichenkette_Lesen(Bytes::Leser& l, uint8_t tag) {
    QByteArray b;
    switch (tag) {
    case vaString:
    case vaIdent:
        b = Kurztext(l);
        return Cp1252::Nach_Unicode(b);
    case vaLString:
    case vaUTF8String: {
        uint32_t n = l.u32();
        if (n > l.rest())
            throw EFormat(EFormat::Befund, "findings stream ends inside a text");
        b.resize(qsizetype(n));
        l.roh(b.data(), n);
        return tag == vaLString ? Cp1252::Nach_Unicode(b) : QString::fromUtf8(b);
    }
    case vaWString: {
        uint32_t n = l.u32();
        if (uint64_t(n) * 2 > l.rest())
            throw EFormat(EFormat::Befund, "findings stream ends inside a text");
        QString s(qsizetype(n), Qt::Uninitialized);
        for (uint32_t i = 0; i < n; ++i)
            s[qsizetype(i)] = QChar(l.u16());
        return s;
    }
    default:
        throw EFormat(EFormat::Befund, "findings stream: a text line is no text");
    }
}

struct Eigenschaft {
    QByteArray name;
    qsizetype anfang, ende; // bytes of name and value
};

struct Gliederung {
    qsizetype kopf_ende = 0;                // after signature, prefix, class and component name
    std::vector<Eigenschaft> eigenschaften; // in stream order
    qsizetype eigenschaften_ende = 0;       // the end-of-properties byte
    qsizetype ende = 0;                     // after the end-of-children byte
    QStringList zeilen;
};

void Komponente_Lesen(Bytes::Leser& l, Gliederung* g, int tiefe) {
    if (tiefe > kMaxTiefe)
        throw EFormat(EFormat::Befund, "findings stream nested too deeply");
    // optional prefix: flags in the high nibble, then the child position when flagged
    Bytes::Leser probe = l;
    uint8_t erstes = probe.u8();
    if ((erstes & 0xF0) == 0xF0) {
        l.u8();
        if (erstes & 0x02)
            Wert_Ueberspringen(l, tiefe + 1);
    }
    Kurztext(l); // class
    Kurztext(l); // name
    if (g)
        g->kopf_ende = qsizetype(l.position());
    for (;;) {
        qsizetype anfang = qsizetype(l.position());
        QByteArray name = Kurztext(l);
        if (name.isEmpty())
            break;
        if (g && name == kZeilen) {
            Bytes::Leser wert = l;
            if (wert.u8() == vaList) {
                QStringList zeilen;
                for (;;) {
                    uint8_t t = wert.u8();
                    if (t == vaNull)
                        break;
                    zeilen.append(Zeichenkette_Lesen(wert, t));
                }
                g->zeilen = zeilen;
            }
        }
        Wert_Ueberspringen(l, tiefe + 1);
        if (g)
            g->eigenschaften.push_back({name, anfang, qsizetype(l.position())});
    }
    if (g)
        g->eigenschaften_ende = qsizetype(l.position()) - 1;
    for (;;) {
        Bytes::Leser probe2 = l;
        if (probe2.u8() == 0) {
            l.u8();
            break;
        }
        Komponente_Lesen(l, nullptr, tiefe + 1);
    }
    if (g)
        g->ende = qsizetype(l.position());
}

Gliederung Gliedern(const QByteArray& daten) {
    if (!daten.startsWith(kSignatur))
        throw EFormat(EFormat::Befund, "findings stream without signature");
    Bytes::Leser l(daten);
    l.ueberspringen(4);
    Gliederung g;
    try {
        Komponente_Lesen(l, &g, 0);
    } catch (const Bytes::EKurz&) {
        throw EFormat(EFormat::Befund, "findings stream ends early");
    }
    return g;
}

void Kurztext_Schreiben(QByteArray& z, const QByteArray& b) {
    z.append(char(uint8_t(b.size())));
    z.append(b);
}

QByteArray Zeilen_Eigenschaft(const QString& text) {
    QByteArray z;
    Kurztext_Schreiben(z, kZeilen);
    z.append(char(vaList));
    Bytes::Schreiber s(z);
    for (const QString& zeile : text.split(QChar('\n'))) {
        if (Cp1252::Darstellbar(zeile)) {
            QByteArray b = Cp1252::Von_Unicode(zeile);
            if (b.size() <= 255) {
                s.u8(vaString);
                s.u8(uint8_t(b.size()));
            } else {
                s.u8(vaLString);
                s.u32(uint32_t(b.size()));
            }
            z.append(b);
        } else {
            s.u8(vaWString);
            s.u32(uint32_t(zeile.size()));
            for (QChar c : zeile)
                s.u16(c.unicode());
        }
    }
    s.u8(vaNull);
    return z;
}

} // namespace

Befund_Strom Befund_Lesen(const QByteArray& daten) {
    Gliederung g = Gliedern(daten);
    return {daten.left(g.ende), g.zeilen.join(QChar('\n'))};
}

QByteArray Befund_Schreiben(const QString& text, const QByteArray& vorher) {
    const bool leer = text.isEmpty();
    if (!vorher.isEmpty()) {
        try {
            Gliederung g = Gliedern(vorher);
            if (g.zeilen.join(QChar('\n')) == text)
                return vorher.left(g.ende);
            QByteArray z = vorher.left(g.kopf_ende);
            bool ersetzt = false;
            for (const Eigenschaft& e : g.eigenschaften) {
                if (e.name == kZeilen) {
                    if (!leer)
                        z.append(Zeilen_Eigenschaft(text));
                    ersetzt = true;
                } else {
                    z.append(vorher.mid(e.anfang, e.ende - e.anfang));
                }
            }
            if (!ersetzt && !leer)
                z.append(Zeilen_Eigenschaft(text));
            z.append(vorher.mid(g.eigenschaften_ende, g.ende - g.eigenschaften_ende));
            return z;
        } catch (const EFormat&) {
            // an unreadable previous stream is replaced by a plain one
        }
    }
    QByteArray z = kSignatur;
    Kurztext_Schreiben(z, "TRichEdit");
    Kurztext_Schreiben(z, "Befund");
    if (!leer)
        z.append(Zeilen_Eigenschaft(text));
    z.append(char(0)); // end of properties
    z.append(char(0)); // end of children
    return z;
}

} // namespace Datenbank
