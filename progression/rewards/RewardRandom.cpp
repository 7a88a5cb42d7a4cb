#include "progression/rewards/RewardRandom.h"

#include "engine/math/Random.h"
#include "foundation/random/VarnokRandom.h"

int32_t RewardRandom::Range(int32_t min, int32_t maxExclusive) {
    return source() ? source()->Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

float RewardRandom::value() {
    return source() ? source()->value() : engine::Random::value();
}

int32_t RewardRandom::SeparateRange(int32_t min, int32_t maxExclusive) {
    if (source()) return source()->SeparateRange(min, maxExclusive);
    VARNOK::Common::Utilities::VarnokRandom clockSeeded;
    return clockSeeded.Range(min, maxExclusive);
}
