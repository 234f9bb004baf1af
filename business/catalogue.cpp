/*
 * Fills and changes the catalogue part of GameState. initCatalogue sets the first property, the
 * prices and the drawn work costs. The buy, work, sale and release functions move the money and
 * flags for one property. For a sale, creditSale must come before releaseProperty, because the
 * valuation reads the works done that release clears.
 */
#include "business/catalogue.h"

#include "business/bank_rules.h"
#include "core/numbers.h"

namespace borvantia {

int32_t drawWorkCost(int p, Random &rng)
{
    return drawnWorkCost(p, floorToInt(rng.next() * kWorkCostDraws));
}

std::string propertyName(int p)
{
    if (p < 0 || p >= kProperties)
        return {};
    // With four classes per group, p 4 reads as the second group, "Classe 1".
    return std::string(kPropertyGroupNames[size_t(p / kClasses)]) + " Classe " + std::to_string(p % kClasses + 1);
}

std::string_view workTitle(int w)
{
    return w >= 0 && w < kWorks ? kWorkNames[size_t(w)].title : std::string_view();
}

void initCatalogue(GameState &s, Random &rng, int32_t secondsSinceMidnight)
{
    s.owned(0) = 1;
    for (int p = 0; p < kProperties; ++p)
        s.PropertyPrice[p] = propertyPrice(p);
    // The generator is reseeded from the clock just before the 72 draws, one for each work and
    // property.
    rng.reseed(secondsSinceMidnight);
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            s.WorkCost[w][p] = drawWorkCost(p, rng);
}

int32_t saleValuation(const GameState &s, int p)
{
    int64_t sum = 0;
    for (int w = 0; w < kWorks; ++w)
        if (s.workDone(w, p) == 1)
            sum += s.WorkCost[w][p];
    // The halving is integer division: works of 250 and 301 give 275.
    return static_cast<int32_t>(sum / 2);
}

void releaseProperty(GameState &s, int p)
{
    for (int w = 0; w < kWorks; ++w)
        s.workDone(w, p) = 0;
    s.owned(p) = 0;
}

void buyProperty(GameState &s, int p)
{
    s.Money = addMoney(s.Money, -static_cast<int64_t>(s.PropertyPrice[p]));
    s.owned(p) = 1;
}

void payWork(GameState &s, int w, int p)
{
    s.Money = addMoney(s.Money, -static_cast<int64_t>(s.WorkCost[w][p]));
    s.workDone(w, p) = 1;
}

bool creditSale(GameState &s, int p)
{
    const int32_t valuation = saleValuation(s, p);
    // This check comes first, so a refused sale leaves the balance untouched.
    if (!bankCanTake(s.BankBalance, valuation))
        return false;
    s.BankBalance += valuation;
    return true;
}

}  // namespace borvantia
