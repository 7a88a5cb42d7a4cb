#include "progression/rewards/RewardRandom.h"

#include "engine/math/Random.h"
#include "foundation/random/VarnokRandom.h"

namespace {

IRewardRandom*& Scripted() {
    static IRewardRandom* scripted = nullptr;
    return scripted;
}

} // namespace

void RewardRandom::UseScripted(IRewardRandom* scripted) {
    Scripted() = scripted;
}

int32_t RewardRandom::Range(int32_t min, int32_t maxExclusive) {
    return Scripted() ? Scripted()->Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

float RewardRandom::value() {
    return Scripted() ? Scripted()->value() : engine::Random::value();
}

int32_t RewardRandom::SeparateRange(int32_t min, int32_t maxExclusive) {
    if (Scripted()) return Scripted()->SeparateRange(min, maxExclusive);
    VARNOK::Common::Utilities::VarnokRandom clockSeeded;
    return clockSeeded.Range(min, maxExclusive);
}
