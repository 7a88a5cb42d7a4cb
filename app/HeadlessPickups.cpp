/*
 * Tallies the coins and pickups that the managers report and turns the totals into text for the
 * summary. CountPickups starts a new tally and subscribes to both managers, so it has to run once
 * they exist; a manager that is missing then is left out. The handlers and PickupsSummary share
 * one process-wide record.
 */
#include "app/HeadlessPickups.h"

#include "track/coins/CoinManager.h"
#include "track/pickups/PickupManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <map>
#include <string>

namespace headless {

namespace {

struct Counts {
    int coins = 0;
    std::map<PickupType, int> pickups;
    Connection coinCollected;
    Connection pickupCollected;
};

Counts& Collected() {
    static Counts counts;
    return counts;
}

} // namespace

void CountPickups() {
    Counts& counts = Collected();
    counts = Counts{};
    if (CoinManager::IsInstantiated())
        counts.coinCollected = CoinManager::Instance()->OnCoinCollected.Subscribe([] { ++Collected().coins; });
    if (PickupManager::IsInstantiated())
        counts.pickupCollected =
            PickupManager::Instance()->OnPickupCollected.Subscribe([](const PickupManager::PickupEventArgs& args) {
                // An event without data is not counted. A type seen for the first time starts at 0
                // and becomes 1.
                if (args.Data) ++Collected().pickups[args.Data->_pickupType];
            });
}

std::string PickupsSummary() {
    const Counts& counts = Collected();
    std::string text = ", coins " + std::to_string(counts.coins) + ", pickups";
    if (counts.pickups.empty()) return text + " none";
    // Types come in the order of their enum values, and one without a described name prints as
    // "?". Three coins and two pickups of one type give ", coins 3, pickups TYPE x2".
    for (const auto& [type, count] : counts.pickups)
        text += std::string(" ") + boost::describe::enum_to_string(type, "?") + " x" + std::to_string(count);
    return text;
}

} // namespace headless
