/*
 * Applies the symbol hunt's rules to the shared GameState. Each tick, drawHuntSpot places a new
 * symbol. A click or key press goes through clickHunt or pressHunt and counts a find or takes the
 * stake. At the end, payCompletedHunt or huntTimeUp settles the money through addMoney. huntAmount
 * is the one formula that both the pay-out and its message read.
 */
#include "bonus/hunt_rules.h"

#include "core/colors.h"
#include "core/numbers.h"

namespace borvantia {

void drawHuntSpot(GameState &s, Random &rng)
{
    // Each value takes its own draw from rng, in the order X, Y, symbol, so one call uses three
    // numbers.
    s.HuntX = static_cast<int16_t>(floorToInt(rng.next() * kHuntWidth) + kHuntLeft);
    s.HuntY = static_cast<int16_t>(floorToInt(rng.next() * kHuntHeight));
    s.HuntShown = static_cast<int16_t>(kFirstHuntSymbol + floorToInt(rng.next() * kHuntSymbols));
}

bool onHitSquare(int16_t huntX, int16_t huntY, float x, float y)
{
    // The edges are worked out wide, so a spot at the end of the 16-bit range
    // cannot wrap round.
    const double left = huntX, top = huntY;
    // The comparisons are strict, so a click exactly on an edge, such as x equal to huntX, is a
    // miss.
    return left < x && x < left + 32 && top < y && y < top + 32;
}

HuntClick clickHunt(GameState &s, float x, float y)
{
    if (!onHitSquare(s.HuntX, s.HuntY, x, y))
        return HuntClick::Miss;
    return pressHunt(s, s.HuntShown);
}

HuntClick pressHunt(GameState &s, int16_t shown)
{
    if (shown == s.HuntSymbol) {
        // The count is capped so that repeated hits cannot wrap the 16-bit finds.
        if (s.HuntHits < INT16_MAX)
            s.HuntHits = static_cast<int16_t>(s.HuntHits + 1);
        return HuntClick::Hit;
    }
    // A wrong symbol costs one stake: Money 95 with Bet 5 leaves 90.
    s.Money = addMoney(s.Money, -static_cast<int64_t>(s.Bet));
    return HuntClick::Wrong;
}

namespace {
int32_t product(int64_t bet, int64_t hits, int64_t level)
{
    // All three factors are 64-bit before multiplying. For example, bet 10, 3 hits and level 2
    // give 60.
    return addMoney(0, bet * hits * level);
}
}  // namespace

int32_t huntAmount(const GameState &s) { return product(s.Bet, s.HuntHits, s.BonusLevel); }

void payCompletedHunt(GameState &s) { s.Money = addMoney(s.Money, huntAmount(s)); }

std::string completedMessage(const GameState &s)
{
    return "OK.. EXTRA BONUS COMPLETATO VINCI " + std::to_string(huntAmount(s)) + "$";
}

HuntOutcome huntTimeUp(GameState &s)
{
    HuntOutcome o;
    if (s.HuntHits > 0) {
        const int32_t amount = huntAmount(s);
        s.Money = addMoney(s.Money, amount);
        o.ticker = "OPS.. TEMPO SCADUTO PRENDI " + std::to_string(amount) + "$";
        o.color = colors::Red;
    } else {
        // With no finds, the penalty is worked out as if all kHuntFinds had been made: bet 10 at
        // level 1 takes 30.
        const int32_t amount = product(s.Bet, kHuntFinds, s.BonusLevel);
        s.Money = addMoney(s.Money, -static_cast<int64_t>(amount));
        o.ticker = "OPS.. TEMPO SCADUTO PERDI " + std::to_string(amount) + "$";
        o.color = colors::DarkRed;
    }
    return o;
}

namespace {
// countDownHunt and huntTickEnds share this step, so the preview matches the tick that follows.
float afterOneTick(float timeLeft) { return static_cast<float>(static_cast<double>(timeLeft) - 1); }
}  // namespace

bool countDownHunt(float &timeLeft)
{
    timeLeft = afterOneTick(timeLeft);
    // Only an exact 0 ends the time: a count of 13 reaches it after 13 ticks.
    return timeLeft == 0;
}

bool huntTickEnds(const GameState &s, float timeLeft)
{
    // timeLeft is not changed here, so the tick that runs next can still count it down.
    return s.HuntHits == kHuntFinds || afterOneTick(timeLeft) == 0;
}

}  // namespace borvantia
