/*
 * Builds the report for one request: the sheet at the request's stake, each spin kind's count and
 * chance, the played row and the stake's rows at every level, then only the parts asked for (hold
 * advice with its best choice per hunt way, the timeline replay, the simulation check), leaving
 * the others at their defaults.
 */
#include "odds/odds_request.h"

namespace borvantia {

OddsReport makeOddsReport(const OddsRequest &request)
{
    OddsReport report;
    report.request = request;
    report.sheet = computeOddsSheet(request.stake);
    const ReelCounts &reels = report.sheet.reels;
    for (int k = 0; k < kSpinKinds; ++k) {
        const auto kind = static_cast<SpinKind>(k);
        report.kinds[static_cast<std::size_t>(k)] = {kind, reels.kinds[static_cast<std::size_t>(k)],
                                                     reels.probability(kind)};
    }
    report.winProbability = reels.winProbability();
    report.huntProbability = reels.huntProbability();
    report.played = report.sheet.row(request.stake, request.level);
    // Levels run from 1, so level l is stored at index l - 1.
    for (int l = 1; l <= kLevels; ++l)
        report.stakeLevels[static_cast<std::size_t>(l - 1)] = report.sheet.row(request.stake, l);
    if (request.hold) {
        report.hold = holdAdvice(*request.hold, request.stake, request.level);
        for (HuntWay way : kAllHuntWays)
            report.bestHold[static_cast<std::size_t>(way)] = bestHold(report.hold, way);
    }
    // One control, with the request's thread count, serves both the replay and the simulation.
    RunControl control;
    control.threads = request.threads;
    if (request.pullAtOnce)
        report.pull = pullAtOnce(request.seed, request.stake, report.sheet.level, request.replaySpins, control);
    if (request.simulate) {
        report.simulation = checkSimulation(report.sheet, request.seed, request.stake, *request.simulate, control);
        // Without a simulation this stays false.
        report.simulationAgrees = report.simulation->allAgree();
    }
    return report;
}

}  // namespace borvantia
