#pragma once
#include "analytics/pipeline/integration/OrvaneEvents.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The running summary kept for a player outside the analytics sample, posted once
// when the player joins it. Stored in the cloud record as Base64 of its JSON, with
// the field names as keys and the completeness as a number.
namespace VARNOK::Components::Analytics::Integration {

struct UnsampledPurchaseData {
    std::string ItemTitleId;
    int32_t Count = 0;
};
BOOST_DESCRIBE_STRUCT(UnsampledPurchaseData, (), (ItemTitleId, Count))

class AggregatedDataContainer {
public:
    AggregatedDataContainer() = default;
    AggregatedDataContainer(DataCompleteness completeness, int32_t initialKeys)
        : KeysReceived(initialKeys), _dataCompleteness(static_cast<int32_t>(completeness)) {}

    DataCompleteness Completeness() const { return static_cast<DataCompleteness>(_dataCompleteness); }
    std::vector<UnsampledPurchaseData>& UnsampledPurchases() { return _unsampledPurchases; }
    const std::vector<UnsampledPurchaseData>& UnsampledPurchases() const { return _unsampledPurchases; }
    // The first entry of the id (exact match) counts one more; a new id is appended.
    void AddUnsampledPurchase(std::string_view itemTitleId);

    static std::string Serialize(const AggregatedDataContainer& container);
    // Throws std::invalid_argument for a text that is not Base64 of the JSON form.
    static AggregatedDataContainer Deserialize(std::string_view text);

    int32_t KeysReceived = 0;
    int32_t CoinsReceived = 0;
    int32_t LastDayPlayed = 0;
    int32_t UniqueDaysPlayed = 0;
    int32_t SessionCount = 0;
    int32_t MissingKeysCount = 0;
    int32_t MissingCoinsCount = 0;
    std::vector<UnsampledPurchaseData> _unsampledPurchases;
    int32_t _dataCompleteness = static_cast<int32_t>(DataCompleteness::Undefined);

    BOOST_DESCRIBE_CLASS(AggregatedDataContainer, (),
                         (KeysReceived, CoinsReceived, LastDayPlayed, UniqueDaysPlayed, SessionCount, MissingKeysCount,
                          MissingCoinsCount, _unsampledPurchases, _dataCompleteness),
                         (), ())
};

} // namespace VARNOK::Components::Analytics::Integration
