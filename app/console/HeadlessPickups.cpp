/*
 * Tallies coins and pickups from the managers' events and words the tally for the console.
 * CountPickups resets the shared Counts and subscribes to the manager instances that exist at that
 * moment, so it has to run after they are made; PickupsSummary only reads.
 */
#include "app/console/HeadlessPickups.h"

#include "track/coins/CoinManager.h"
#include "track/pickups/PickupManager.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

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
    // The old connections are replaced together with the numbers.
    counts = Counts{};
    // Every type has its entry from the start, so that a first collection in the run
    // adds no node to the map.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<PickupType>>(
        [&](auto type) { counts.pickups.emplace(type.value, 0); });
    if (CoinManager::IsInstantiated())
        counts.coinCollected = CoinManager::Instance()->OnCoinCollected.Subscribe([] { ++Collected().coins; });
    if (PickupManager::IsInstantiated())
        counts.pickupCollected =
            PickupManager::Instance()->OnPickupCollected.Subscribe([](const PickupManager::PickupEventArgs& args) {
                // The type is read from Data, so an event without it is not counted.
                if (args.Data) ++Collected().pickups[args.Data->_pickupType];
            });
}

std::string PickupsSummary() {
    const Counts& counts = Collected();
    std::string text = ", coins " + std::to_string(counts.coins) + ", pickups";
    bool any = false;
    for (const auto& [type, count] : counts.pickups) {
        // Types never collected are in the map with 0 and are left out.
        if (count == 0) continue;
        any = true;
        text += std::string(" ") + boost::describe::enum_to_string(type, "?") + " x" + std::to_string(count);
    }
    // With 12 coins and two pickups of one type: ", coins 12, pickups TYPE x2"; with no pickups:
    // ", coins 12, pickups none".
    return any ? text : text + " none";
}

} // namespace headless
