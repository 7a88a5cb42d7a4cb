/*
 * Keeps the purchase counts of the summary and converts the whole container to stored text and
 * back. Serialize goes from described fields to JSON to Base64, and Deserialize undoes the steps
 * in reverse order, throwing when one fails.
 */
#include "analytics/integration/AggregatedData.h"

#include "storage/json/JsonApi.h"
#include "storage/serialization/InvariantText.h"

#include <stdexcept>

namespace VARNOK::Components::Analytics::Integration {

namespace InvariantText = Tessal::Common::Serialization::InvariantText;

void AggregatedDataContainer::AddUnsampledPurchase(std::string_view itemTitleId) {
    // Adding "a", "b", "a" leaves two entries: a with 2 and b with 1, in order of first purchase.
    for (UnsampledPurchaseData& entry : _unsampledPurchases) {
        if (entry.ItemTitleId == itemTitleId) {
            ++entry.Count;
            return;
        }
    }
    _unsampledPurchases.push_back({std::string(itemTitleId), 1});
}

std::string AggregatedDataContainer::Serialize(const AggregatedDataContainer& container) {
    Json::JsonContext context;
    context.RemoveWhitespace = true;
    const std::optional<std::string> json = Json::JsonApi::Serialize(container, &context);
    if (!json) throw std::logic_error("The aggregated analytics data has no JSON form");
    return InvariantText::ToBase64(std::vector<uint8_t>(json->begin(), json->end()));
}

AggregatedDataContainer AggregatedDataContainer::Deserialize(std::string_view text) {
    const auto bytes = InvariantText::FromBase64(text);
    if (!bytes) throw std::invalid_argument("The aggregated analytics data is not Base64");
    const std::string json(bytes->begin(), bytes->end());
    // Parsed to a tree first, so that valid Base64 holding a JSON array or number is refused
    // before the fields are filled.
    const Json::JsonValue tree = Json::JsonApi::DeserializeDom(json);
    if (!tree.IsDict()) throw std::invalid_argument("The aggregated analytics data is no JSON object");
    return Json::JsonApi::ReflectionDeserializeDom<AggregatedDataContainer>(tree);
}

} // namespace VARNOK::Components::Analytics::Integration
