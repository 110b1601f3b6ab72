// The packet builder: the framing rules as a table of inputs and chunkings, and its attachment to a port.
#include "PtyPaar.h"
#include "serial/ComDataPacket.h"

#include <gtest/gtest.h>

using namespace CPort;

namespace {

struct Fall {
    const char* name;
    QByteArray start, stop;
    int size = 0;
    bool include = true;
    bool caseInsensitive = false;
    int max = 8192;
    std::vector<QByteArray> chunks;
    QStringList packets;  // hex of each packet, in order
    QStringList discards; // hex of each discard, in order
    QByteArray rest;      // left in the buffer
    bool inPacket = false;
};

QString Hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex(' '));
}

const QByteArray STX("\x02", 1), ETXCR("\x03\x0d", 2);

std::vector<Fall> Faelle() {
    std::vector<Fall> f;
    f.push_back({"noise, packet and a started one in one chunk",
                 STX,
                 ETXCR,
                 0,
                 true,
                 false,
                 8192,
                 {QByteArray("xx\x02"
                             "AB\x03\x0d\x02"
                             "C",
                             9)},
                 {Hex(QByteArray("\x02"
                                 "AB\x03\x0d",
                                 5))},
                 {Hex("xx")},
                 QByteArray("\x02"
                            "C",
                            2),
                 true});
    // the same bytes one at a time give the same result
    {
        Fall e = f.back();
        e.name = "the same bytes one at a time";
        e.chunks.clear();
        for (char c : QByteArray("xx\x02"
                                 "AB\x03\x0d\x02"
                                 "C",
                                 9))
            e.chunks.push_back(QByteArray(1, c));
        f.push_back(e);
    }
    f.push_back({"stop string split across chunks",
                 STX,
                 ETXCR,
                 0,
                 true,
                 false,
                 8192,
                 {QByteArray("\x02"
                             "AB\x03",
                             4),
                  QByteArray("\x0d", 1)},
                 {Hex(QByteArray("\x02"
                                 "AB\x03\x0d",
                                 5))},
                 {},
                 {},
                 false});
    f.push_back({"many packets in one chunk",
                 STX,
                 ETXCR,
                 0,
                 true,
                 false,
                 8192,
                 {QByteArray("\x02"
                             "1\x03\x0d\x02"
                             "2\x03\x0d\x02"
                             "3\x03\x0d",
                             12)},
                 {Hex(QByteArray("\x02"
                                 "1\x03\x0d",
                                 4)),
                  Hex(QByteArray("\x02"
                                 "2\x03\x0d",
                                 4)),
                  Hex(QByteArray("\x02"
                                 "3\x03\x0d",
                                 4))},
                 {},
                 {},
                 false});
    f.push_back({"a stop string before the start string is ignored",
                 STX,
                 ETXCR,
                 0,
                 true,
                 false,
                 8192,
                 {QByteArray("\x03\x0d\x02"
                             "A\x03\x0d",
                             6)},
                 {Hex(QByteArray("\x02"
                                 "A\x03\x0d",
                                 4))},
                 {Hex(QByteArray("\x03\x0d", 2))},
                 {},
                 false});
    f.push_back({"stop string overlapping the start string is not searched there",
                 "ab",
                 "bc",
                 0,
                 true,
                 false,
                 8192,
                 {"abc", "xbc"},
                 {Hex("abcxbc")},
                 {},
                 {},
                 false});
    f.push_back(
        {"strings stripped", "(", ")", 0, false, false, 8192, {"(abc)"}, {Hex("abc")}, {}, {}, false});
    f.push_back({"strings kept", "(", ")", 0, true, false, 8192, {"(abc)"}, {Hex("(abc)")}, {}, {}, false});
    f.push_back({"fixed size",
                 {},
                 {},
                 4,
                 false,
                 false,
                 8192,
                 {"abcdefghij"},
                 {Hex("abcd"), Hex("efgh")},
                 {},
                 "ij",
                 true});
    f.push_back({"fixed size with 03 0D inside, one byte at a time",
                 STX,
                 {},
                 5,
                 true,
                 false,
                 8192,
                 {"\x02", "\x03", "\x0d", "\x03", "\x0d"},
                 {Hex(QByteArray("\x02\x03\x0d\x03\x0d", 5))},
                 {},
                 {},
                 false});
    f.push_back({"no stop condition: each chunk is a packet",
                 STX,
                 {},
                 0,
                 true,
                 false,
                 8192,
                 {"ab", "c"},
                 {Hex("ab"), Hex("c")},
                 {},
                 {},
                 false});
    f.push_back({"a full buffer without a packet is discarded",
                 STX,
                 ETXCR,
                 0,
                 true,
                 false,
                 8,
                 {QByteArray("\x02"
                             "abcdefg",
                             8)},
                 {},
                 {Hex(QByteArray("\x02"
                                 "abcdefg",
                                 8))},
                 {},
                 false});
    f.push_back({"case-insensitive start",
                 "abc",
                 "!",
                 0,
                 true,
                 true,
                 8192,
                 {"xxABC1!"},
                 {Hex("ABC1!")},
                 {Hex("xx")},
                 {},
                 false});
    return f;
}

} // namespace

TEST(ComDataPacket, CutsPacketsByTheFramingRules) {
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        TComDataPacket p;
        p.SetStartString(f.start);
        p.SetStopString(f.stop);
        p.SetSize(f.size);
        p.SetIncludeStrings(f.include);
        p.SetCaseInsensitive(f.caseInsensitive);
        p.SetMaxBufferSize(f.max);
        QStringList packets, discards;
        p.OnPacket = [&](TComDataPacket&, const QByteArray& s) { packets << Hex(s); };
        p.OnDiscard = [&](TComDataPacket&, const QByteArray& s) { discards << Hex(s); };
        for (const QByteArray& c : f.chunks)
            p.AppendReceived(c);
        EXPECT_EQ(packets, f.packets);
        EXPECT_EQ(discards, f.discards);
        EXPECT_EQ(p.PacketBuffer(), f.rest);
        EXPECT_EQ(p.InPacket(), f.inPacket);
    }
}

TEST(ComDataPacket, ChangingTheFramingDiscardsTheBufferButTheSameValueKeepsIt) {
    TComDataPacket p;
    p.SetStartString(STX);
    p.SetStopString(ETXCR);
    QStringList discards;
    p.OnDiscard = [&](TComDataPacket&, const QByteArray& s) { discards << Hex(s); };
    p.AppendReceived(QByteArray("\x02"
                                "A",
                                2));
    p.SetStartString(STX);
    EXPECT_TRUE(discards.isEmpty());
    EXPECT_TRUE(p.InPacket());
    p.SetStopString(QByteArray(7, '\xff') + ETXCR);
    EXPECT_EQ(discards, QStringList({Hex(QByteArray("\x02"
                                                    "A",
                                                    2))}));
    EXPECT_FALSE(p.InPacket());
    EXPECT_TRUE(p.PacketBuffer().isEmpty());
}

TEST(ComDataPacket, AHandlerThatThrowsStillLeavesTheBufferBounded) {
    TComDataPacket p;
    p.SetStartString(STX);
    p.SetStopString(ETXCR);
    p.SetIncludeStrings(true);
    p.SetMaxBufferSize(6);
    p.OnPacket = [](TComDataPacket&, const QByteArray&) { throw std::runtime_error("handler"); };
    EXPECT_THROW(p.AppendReceived(QByteArray("\x02"
                                             "A\x03\x0d\x02"
                                             "xxxxx",
                                             10)),
                 std::runtime_error);
    EXPECT_LT(p.PacketBuffer().size(), 6);
}

TEST(ComDataPacket, TakesTheBytesOfItsPortAndLetsGoOfAPortDestroyedFirst) {
    KwTest::PtyPaar pty;
    TComDataPacket p;
    QStringList packets;
    p.SetStartString(STX);
    p.SetStopString(ETXCR);
    p.SetIncludeStrings(true);
    p.OnPacket = [&](TComDataPacket&, const QByteArray& s) { packets << Hex(s); };
    {
        TComPort port;
        port.SetPort(pty.Pfad());
        p.SetComPort(&port);
        EXPECT_TRUE(port.HasReadingLink());
        port.Open();
        pty.Schreiben(QByteArray("\x02"
                                 "OK\x03\x0d",
                                 5));
        ASSERT_TRUE(KwTest::Warten_Bis([&] { return packets.size() == 1; }));
    }
    EXPECT_EQ(p.ComPort(), nullptr);
    EXPECT_EQ(packets, QStringList({Hex(QByteArray("\x02"
                                                   "OK\x03\x0d",
                                                   5))}));
}
