#pragma once
// Request files of the practice software written out by hand, one per record type and character set.
#include <QByteArray>
#include <QList>

namespace GdtFixtur {

// A record as a writer gives it: every line's three-digit length is the one the standard counts (the
// digits, the content and CR LF) plus versatz, then the content, then its line end, taken from enden in turn.
// With wie_geschrieben the length counts the line end written instead of CR LF.
inline QByteArray Geschrieben(const QList<QByteArray>& inhalte, int versatz,
                              const QList<QByteArray>& enden = {"\r\n"}, bool wie_geschrieben = false) {
    QByteArray b;
    for (qsizetype i = 0; i < inhalte.size(); ++i) {
        const QByteArray& ende = enden[i % enden.size()];
        const qsizetype laenge = 3 + inhalte[i].size() + (wie_geschrieben ? ende.size() : 2) + versatz;
        b += QByteArray::number(laenge).rightJustified(3, '0') + inhalte[i] + ende;
    }
    return b;
}

// 6302, no 9206, code page 437 (read with the OEM setting): Müller, Jürgen.
inline const QByteArray kNeu_437("01380006302\r\n"
                                 "014810000120\r\n"
                                 "01330004711\r\n"
                                 "0153101M\x81"
                                 "ller\r\n"
                                 "0153102J\x81"
                                 "rgen\r\n"
                                 "017310324121960\r\n"
                                 "01031101\r\n"
                                 "0123622180\r\n"
                                 "011362382\r\n");
// 6302, 9206 = 1 (DIN 66003): M}ller, J|rg.
inline const QByteArray kNeu_Din("01380006302\r\n"
                                 "014810000105\r\n"
                                 "01092061\r\n"
                                 "01330004712\r\n"
                                 "0153101M}ller\r\n"
                                 "0133102J|rg\r\n"
                                 "017310301021970\r\n"
                                 "01031102\r\n");
// 6311, 9206 = 2 (code page 437): Öztürk, AyÜa, recording of 05.03.2024 10:20:30.
inline const QByteArray kZeigen_437("01380006311\r\n"
                                    "014810000130\r\n"
                                    "01092062\r\n"
                                    "01330004713\r\n"
                                    "0153101\x99"
                                    "zt\x81"
                                    "rk\r\n"
                                    "0133102Ay\x9a"
                                    "a\r\n"
                                    "017620005032024\r\n"
                                    "0156201102030\r\n"
                                    "0108432x\r\n"
                                    "0108439y\r\n");
// 6301, 9206 = 3 (code page 1252): Weiß, Änne.
inline const QByteArray kStamm_1252("01380006301\r\n"
                                    "014810000076\r\n"
                                    "01092063\r\n"
                                    "01330004714\r\n"
                                    "0133101Wei\xdf"
                                    "\r\n"
                                    "0133102\xc4"
                                    "nne\r\n");
// 6302 with LF alone ending every line, the lengths counted as the standard counts them (CR LF): Meier,
// Anna.
inline const QByteArray kNeu_Nur_LF("01380006302\n"
                                    "014810000087\n"
                                    "01330004715\n"
                                    "0143101Meier\n"
                                    "0133102Anna\n"
                                    "017310315081975\n"
                                    "01031102\n");

} // namespace GdtFixtur
