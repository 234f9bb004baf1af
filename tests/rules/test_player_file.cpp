// The 741-byte player file: where each field lies, a round trip of every field,
// and damaged files refused.

#include <QtTest>

#include <functional>

#include "core/colors.h"
#include "core/random.h"
#include "business/catalogue.h"
#include "persistence/cp1252.h"
#include "persistence/player_file.h"

using namespace borvantia;

namespace {

// Reads two bytes little-endian. Going through uint16_t makes a set top bit the sign, so the bytes
// 0x9A 0xFF read as −102.
int16_t le16(const PlayerBytes &b, std::size_t at) { return int16_t(uint16_t(b[at] | (b[at + 1] << 8))); }
int32_t le32(const PlayerBytes &b, std::size_t at)
{
    // Each byte is widened to uint32_t before shifting, so the top byte's shift by 24 cannot
    // overflow an int; only the finished value is reinterpreted as signed.
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// A valid game a player could have saved: a new game with its catalogue.
GameState validGame()
{
    // The colours are set before resetForNewGame. The catalogue comes from a generator seeded 7
    // and the argument 1234, the same for every call.
    GameState s;
    s.NormalBackColor = colors::ButtonFace;
    s.NormalForeColor = colors::ButtonText;
    resetForNewGame(s);
    Random rng(7);
    initCatalogue(s, rng, 1234);
    return s;
}

// Hands the C string's bytes, without the terminator, to slotName.
SlotName name(const char *text) { return slotName(std::span(reinterpret_cast<const uint8_t *>(text), strlen(text))); }

}  // namespace

class PlayerFileTest : public QObject {
    Q_OBJECT
private slots:
    // Gives every field a value of its own and reads each back from the bytes. The layout is a
    // 5-byte name, 4-byte money at 5, five reel records from 9 to 68, 16-bit counters from 69,
    // colours at 79 and 83, the property grid at 121, prices at 289, work costs at 313, payouts at
    // 601 and the trailing 4-byte value at 737, 741 bytes in all.
    void everyFieldAtItsOffset()
    {
        // Distinct values everywhere, so a field written at a wrong offset shows.
        GameState s;
        int16_t v = 1;
        // v runs from 1 to 30 across the five reels, so reel 4's last field gets 30.
        for (int r = 0; r < 5; ++r) {
            s.ReelSymbol[r] = v++;
            s.ReelStopped[r] = v++;
            s.ReelStep[r] = v++;
            s.ReelStopAt[r] = v++;
            s.Hold[r] = v++;
            s.ReelMatched[r] = v++;
        }
        s.Money = -123456789;
        s.LossCount = 201; s.BonusSteps = 202; s.WinCount = 203; s.BonusLevel = 204; s.Bet = 205;
        s.NormalBackColor = colors::ButtonFace; s.NormalForeColor = colors::ButtonText;
        s.HoldTurns = 206; s.HoldTurnCount = 207; s.LaunchPower = 208; s.TickerLamp = 209;
        s.HuntX = 210; s.HuntY = 211; s.HuntSymbol = 212; s.HuntShown = 213; s.HuntHits = 214;
        s.BankBalance = 70000; s.InspectionTicks = 215; s.InspectionPeriod = 216; s.PermitTicks = 217;
        s.PermitPeriod = 218; s.SelClass = 219; s.SelKind = 220;
        for (int kind = 0; kind < 3; ++kind)
            for (int cls = 0; cls < 4; ++cls)
                for (int item = 0; item < 7; ++item)
                    s.PropertyState[item][cls][kind] = int16_t(1000 + 100 * kind + 10 * cls + item);
        for (int p = 0; p < 12; ++p) {
            s.PropertyPrice[p] = int16_t(2000 + p);
            for (int w = 0; w < 6; ++w)
                s.WorkCost[w][p] = 300000 + 10 * p + w;
        }
        for (int sym = 1; sym <= 17; ++sym)
            for (int n = 2; n <= 5; ++n)
                s.Payout[sym][n] = int16_t(-(100 * sym + n));

        const PlayerBytes b = encodePlayerFile(name("Anna"), s, 1000);
        // A name shorter than five bytes is padded with spaces.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.data()), 5), QByteArray("Anna "));
        QCOMPARE(le32(b, 5), -123456789);
        QCOMPARE(le16(b, 9), 1);                 // ReelSymbol(0)
        // Each reel is six 16-bit fields, 12 bytes, as the damaged rows at offsets 9, 11, 13 and
        // 17 also show. So 9 + 48 + 10 is reel 4's sixth field, the 30 the loop wrote last.
        QCOMPARE(le16(b, 9 + 12 * 4 + 10), 30);  // ReelMatched(4)
        const std::pair<std::size_t, int> small[] = {{69, 201}, {71, 202}, {73, 203}, {75, 204}, {77, 205},
                                                     {87, 206}, {89, 207}, {91, 208}, {93, 209}, {95, 210},
                                                     {97, 211}, {99, 212}, {101, 213}, {103, 214}, {109, 215},
                                                     {111, 216}, {113, 217}, {115, 218}, {117, 219}, {119, 220}};
        for (auto [at, value] : small)
            QCOMPARE(int(le16(b, at)), value);
        QCOMPARE(uint32_t(le32(b, 79)), 0x8000000Fu);
        QCOMPARE(uint32_t(le32(b, 83)), 0x80000012u);
        QCOMPARE(le32(b, 105), 70000);
        // The property grid is stored kind first, then class, then item, at 121 + 2 × ((kind × 4 +
        // class) × 7 + item). So (6, 3, 2) is element 83, the last of the grid, holding 1000 + 200
        // + 30 + 6 = 1236.
        QCOMPARE(int(le16(b, 121)), 1000);                                // (item 0, class 0, kind 0)
        QCOMPARE(int(le16(b, 121 + 2 * ((2 * 4 + 3) * 7 + 6))), 1236);    // (item 6, class 3, kind 2)
        QCOMPARE(int(le16(b, 121 + 2 * ((1 * 4 + 2) * 7 + 0))), 1120);    // (item 0, class 2, kind 1)
        QCOMPARE(int(le16(b, 289)), 2000);
        QCOMPARE(int(le16(b, 289 + 22)), 2011);
        // Work costs are 4-byte values with w varying fastest, at index 6 × p + w. So 6 × 11 + 5 =
        // 71 is p 11, w 5, which holds 300 115.
        QCOMPARE(le32(b, 313), 300000);
        QCOMPARE(le32(b, 313 + 4 * (6 * 11 + 5)), 300115);
        QCOMPARE(int(le16(b, 601)), -102);                                // Payout(1, 2)
        QCOMPARE(int(le16(b, 601 + 2 * (17 * 3 + 16))), -1705);           // Payout(17, 5)
        // The third argument of encodePlayerFile lands here.
        QCOMPARE(le32(b, 737), 1000);
        QCOMPARE(b.size(), std::size_t(741));
    }

    void roundTripKeepsEveryField()
    {
        // Every value set here must be accepted, since the round trip needs an Ok status. Hunt x
        // 239 and row 99 sit just inside the limits that the damaged rows cross at 240 and 100.
        GameState s = validGame();
        s.Money = 4321; s.Bet = 37; s.BonusLevel = 3; s.WinCount = 9; s.LossCount = 4;
        s.HoldTurns = 2; s.HoldTurnCount = 1; s.LaunchPower = 13; s.TickerLamp = 1;
        s.HuntX = 239; s.HuntY = 99; s.HuntSymbol = 13; s.HuntShown = 5; s.HuntHits = 4;
        s.BankBalance = 2500; s.InspectionTicks = 1199; s.PermitTicks = 1999; s.SelClass = 3; s.SelKind = 2;
        for (int r = 0; r < 5; ++r) {
            s.ReelSymbol[r] = int16_t(17 - r);
            s.ReelStopAt[r] = int16_t(20 * (r + 1) + 9);
            s.ReelStep[r] = int16_t(r * 3);
            s.ReelStopped[r] = int16_t(r % 2);
            s.Hold[r] = int16_t((r + 1) % 2);
            s.ReelMatched[r] = int16_t(r == 2);
        }
        s.PropertyState[3][2][1] = 1;
        s.PropertyState[6][3][2] = 1;
        s.Payout[9][4] = 777;
        const PlayerBytes b = encodePlayerFile(name("Z"), s, 1000);
        const DecodeResult back = decodePlayerFile(b);
        QCOMPARE(int(back.status), int(DecodeStatus::Ok));
        QVERIFY(back.state == s);
    }

    void slotRows()
    {
        const uint8_t shortName[] = {'A', 'B'};
        // A record shorter than the name still gives a space-padded name and money 0; an empty
        // span gives five spaces.
        SlotSummary row = readSlotSummary(std::span(shortName));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(row.name.data()), 5), QByteArray("AB   "));
        QCOMPARE(row.money, 0);
        row = readSlotSummary({});
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(row.name.data()), 5), QByteArray("     "));
        const PlayerBytes b = encodePlayerFile(name("Lea"), validGame(), 1000);
        row = readSlotSummary(b);
        // A new game's money reads back as 100.
        QCOMPARE(row.money, 100);
    }

    void damagedFilesRefused_data()
    {
        QTest::addColumn<int>("length");     // bytes kept of a valid file
        QTest::addColumn<int>("offset");     // -1: no change
        QTest::addColumn<int>("value");      // 16-bit value written there
        QTest::addColumn<int>("status");
        const int shortFile = int(DecodeStatus::TooShort), invalid = int(DecodeStatus::InvalidValue);
        QTest::newRow("empty file") << 0 << -1 << 0 << shortFile;
        QTest::newRow("740 bytes") << 740 << -1 << 0 << shortFile;
        QTest::newRow("symbol 18") << 741 << 9 << 18 << invalid;
        QTest::newRow("symbol -1") << 741 << 9 << -1 << invalid;
        QTest::newRow("stopped flag 2") << 741 << 11 << 2 << invalid;
        QTest::newRow("step past its stop") << 741 << 13 << 5 << invalid;
        QTest::newRow("hold flag 3") << 741 << 17 << 3 << invalid;
        QTest::newRow("BonusSteps 0") << 741 << 71 << 0 << invalid;
        QTest::newRow("WinCount 10") << 741 << 73 << 10 << invalid;
        QTest::newRow("bonus level 0") << 741 << 75 << 0 << invalid;
        QTest::newRow("bonus level 5") << 741 << 75 << 5 << invalid;
        QTest::newRow("stake 0") << 741 << 77 << 0 << invalid;
        QTest::newRow("stake 101") << 741 << 77 << 101 << invalid;
        QTest::newRow("HoldTurns 1") << 741 << 87 << 1 << invalid;
        QTest::newRow("lever 21") << 741 << 91 << 21 << invalid;
        QTest::newRow("ticker lamp 3") << 741 << 93 << 3 << invalid;
        // Hunt x 20 is refused while 40 and 239 are accepted elsewhere, so the lower limit lies
        // above 20 and no higher than 40.
        QTest::newRow("hunt x 20") << 741 << 95 << 20 << invalid;
        // The symbol is drawn at the row and column: one past the surface is cut off.
        QTest::newRow("hunt x 240") << 741 << 95 << 240 << invalid;
        QTest::newRow("hunt row 100") << 741 << 97 << 100 << invalid;
        QTest::newRow("hunt row -1") << 741 << 97 << -1 << invalid;
        QTest::newRow("hunt symbol 14") << 741 << 99 << 14 << invalid;
        QTest::newRow("hunt hits -1") << 741 << 103 << -1 << invalid;
        QTest::newRow("inspection period 0") << 741 << 111 << 0 << invalid;
        QTest::newRow("permit ticks past period") << 741 << 113 << 2000 << invalid;
        QTest::newRow("class 4") << 741 << 117 << 4 << invalid;
        QTest::newRow("kind 3") << 741 << 119 << 3 << invalid;
        // 121 + 60 is grid element 30, which is item 2 of class 0, kind 1. A flag of 2 there is
        // refused.
        QTest::newRow("property flag 2") << 741 << 121 + 2 * 30 << 2 << invalid;
        QTest::newRow("price changed") << 741 << 289 << 150 << invalid;
        // 313 + 28 is work cost index 7, which is p 1, w 1. A value of 101 there is refused.
        QTest::newRow("work cost off its step") << 741 << 313 + 4 * 7 << 101 << invalid;
        // Garbage in the first payout cell leaves the status at Ok.
        QTest::newRow("any payout is recomputed") << 741 << 601 << -32768 << int(DecodeStatus::Ok);
        QTest::newRow("longer file is fine") << 800 << -1 << 0 << int(DecodeStatus::Ok);
    }
    void damagedFilesRefused()
    {
        QFETCH(int, length);
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(int, status);
        const PlayerBytes good = encodePlayerFile(name("Ok"), validGame(), 1000);
        std::vector<uint8_t> bytes(good.begin(), good.end());
        // Truncates the file, or pads a longer one with 0xAB bytes that must not change the
        // outcome.
        bytes.resize(std::size_t(length), 0xAB);
        if (offset >= 0) {
            // The value goes in low byte first, so −1 becomes 0xFF 0xFF.
            bytes[std::size_t(offset)] = uint8_t(value & 0xFF);
            bytes[std::size_t(offset) + 1] = uint8_t((value >> 8) & 0xFF);
        }
        const DecodeResult r = decodePlayerFile(bytes);
        QCOMPARE(int(r.status), status);
        // A refused file yields a default GameState, never a partly decoded one.
        if (status != int(DecodeStatus::Ok))
            QVERIFY(r.state == GameState{});
    }

    // Names are in Windows-1252: every byte of 0x80-0x9F reads as a printable
    // character and writes back to itself, but for the five the code page
    // leaves unassigned, which read as U+FFFD and write back as "?".
    void nameCodePageHighBytes()
    {
        const std::u16string known = u"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ";
        for (int b = 0x80; b <= 0x9F; ++b) {
            const char16_t c = cp1252ToUnicode(uint8_t(b));
            QCOMPARE(int(c), int(known[std::size_t(b - 0x80)]));
            QCOMPARE(int(unicodeToCp1252(c)), c == u'\uFFFD' ? int('?') : b);
        }
        // Outside 0x80–0x9F these bytes map to the same code point in both directions.
        for (int b : {0x00, 0x41, 0x7F, 0xA0, 0xE9, 0xFF}) {
            QCOMPARE(int(cp1252ToUnicode(uint8_t(b))), b);
            QCOMPARE(int(unicodeToCp1252(char32_t(b))), b);
        }
        // Code points with no byte in the page write as '?', including U+0081, which the page
        // leaves unassigned.
        for (char32_t outside : {char32_t(0x0081), char32_t(0x0100), char32_t(0x03A9), char32_t(0x1F600)})
            QCOMPARE(int(unicodeToCp1252(outside)), int('?'));
        // A character beyond 16 bits is one character, so one "?"; a lone half is one too.
        QCOMPARE(encodeCp1252(u"a\U0001F600b\xD800"), std::vector<uint8_t>({'a', '?', 'b', '?'}));
    }

    void midSpinAndMidHuntSavesAreValid()
    {
        GameState s = validGame();
        // Each field here is mid-action yet within range: lever 17 is below the refused 21, reel
        // 4's step 40 is below its stop 109, the hunt row is 0 and money is negative.
        s.LaunchPower = 17;          // the lever still pulled
        s.ReelStopAt[4] = 109;
        s.ReelStep[4] = 40;
        s.HuntSymbol = 9; s.HuntShown = 12; s.HuntX = 40; s.HuntY = 0; s.HuntHits = 7;
        s.Money = -250;              // wrong clicks during a hunt
        s.TickerLamp = 2;
        QVERIFY(invalidField(s).empty());
    }
};

QTEST_APPLESS_MAIN(PlayerFileTest)
#include "test_player_file.moc"
