#include "storage/save/data/CloudData.h"

#include "foundation/random/analytics/VarnokRandom.h"

#include <boost/mp11/algorithm.hpp>

namespace Data::Save::Internal {

CloudData::CloudData() = default;
CloudData::CloudData(const CloudData&) = default;
CloudData::CloudData(CloudData&&) = default;
CloudData& CloudData::operator=(const CloudData&) = default;
CloudData& CloudData::operator=(CloudData&&) noexcept = default;
CloudData::~CloudData() = default;

float CloudData::DrawSamplingKey() {
    VARNOK::Components::Analytics::VarnokRandom random;
    return static_cast<float>(random.NextDouble());
}

std::string CloudData::DrawPlayerSeed() {
    VARNOK::Components::Analytics::VarnokRandom random;
    return std::to_string(random.NextUint());
}

OrderedMap<AwardId, bool> CloudData::AllAwards(bool value) {
    OrderedMap<AwardId, bool> awards;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<AwardId>>(
        [&](auto award) { awards[award.value] = value; });
    return awards;
}

} // namespace Data::Save::Internal
