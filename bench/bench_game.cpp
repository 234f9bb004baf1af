// Benchmarks of the game's hot paths: the board refresh, a settlement's rules
// and the player-file codec. Run: build/bench/bench_game (Qt Test benchmark output).

#include <QtTest>

#include "business/catalogue.h"
#include "core/random.h"
#include "persistence/player_file.h"
#include "slot/paytable.h"
#include "slot/settlement.h"
#include "support/game_fixture.h"

using namespace borvantia;

// Qt Test runs each private slot below as one benchmark, and QBENCHMARK repeats its block until
// the timing settles.
class GameBench : public QObject {
    Q_OBJECT
private slots:
    void boardRefresh()
    {
        test::GameFixture f;
        QBENCHMARK {
            f->session().game().refreshBoard();
        }
    }

    void paytable()
    {
        GameState s;
        resetForNewGame(s);
        // The stake cycles 1, 2, …, 100 and back to 1, since bet % 100 + 1 maps 100 to 1.
        int16_t bet = 1;
        QBENCHMARK {
            s.Bet = bet;
            computePayouts(s);
            bet = int16_t(bet % 100 + 1);
        }
    }

    void settlementRules()
    {
        GameState s;
        resetForNewGame(s);
        computePayouts(s);
        s.Money = 1000000;
        Random rng(11);
        // Each pass draws fresh symbols, 1 plus a draw scaled by 17, so wins and losses both take
        // their turn.
        QBENCHMARK {
            for (int i = 0; i < kReels; ++i)
                s.ReelSymbol[i] = int16_t(1 + int(rng.next() * 17));
            const Groups g = groupReels(s);
            if (g.won()) {
                // Groups are read for k = 0 to 3 only, and a group pays only when more than one
                // reel shares it.
                for (int k = 0; k < 4; ++k)
                    if (g.size[k] > 1)
                        payGroup(s, s.ReelSymbol[k], g.size[k]);
                countHoldTurn(s);
            } else {
                countLoss(s);
                s.Money -= s.Bet;
            }
            lowerStakeToMoney(s);
        }
    }

    void playerFileRoundTrip()
    {
        GameState s;
        resetForNewGame(s);
        Random rng(3);
        initCatalogue(s, rng, 100);
        // The name is built from an empty span of bytes.
        const SlotName name = slotName(std::span<const uint8_t>());
        // Every iteration checks that decoding what was just encoded succeeds.
        QBENCHMARK {
            const PlayerBytes bytes = encodePlayerFile(name, s, 1000);
            const DecodeResult back = decodePlayerFile(bytes);
            QVERIFY(back.status == DecodeStatus::Ok);
        }
    }
};

QTEST_MAIN(GameBench)
#include "bench_game.moc"
