#include "progression/rewards/RewardRandom.h"

#include "engine/math/Random.h"
#include "foundation/random/VarnokRandom.h"

int32_t RewardRandom::Range(int32_t min, int32_t maxExclusive) {
    return instance() ? instance()->Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

float RewardRandom::value() {
    return instance() ? instance()->value() : engine::Random::value();
}

int32_t RewardRandom::SeparateRange(int32_t min, int32_t maxExclusive) {
    if (instance()) return instance()->SeparateRange(min, maxExclusive);
    VARNOK::Common::Utilities::VarnokRandom clockSeeded;
    return clockSeeded.Range(min, maxExclusive);
}
