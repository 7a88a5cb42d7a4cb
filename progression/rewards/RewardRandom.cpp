/*
 * Sends each reward draw either to a scripted source, when one is set, or to the real generators.
 * Shared draws use the engine's generator, while separate draws reuse one kept generator that is
 * reseeded before each call.
 */
#include "progression/rewards/RewardRandom.h"

#include "engine/math/Random.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"

#include <memory>

namespace {

// The source is not owned: a test must keep it alive until it sets another one or nullptr.
IRewardRandom*& Scripted() {
    static IRewardRandom* scripted = nullptr;
    return scripted;
}

using VARNOK::Common::Utilities::MTRandomGen;
using VARNOK::Common::Utilities::VarnokRandom;

// One generator kept and started over from the clock for every separate draw: the
// draw a generator made for it would give, without making one.
struct Separate {
    // Declared before `random`, since members are built in this order and `random` is made from
    // it.
    std::shared_ptr<MTRandomGen> generator = std::make_shared<MTRandomGen>(VarnokRandom::DefaultSeed());
    VarnokRandom random{generator};
};

Separate& SeparateGenerator() {
    static Separate separate;
    return separate;
}

} // namespace

void RewardRandom::Prepare() {
    SeparateGenerator();
}

void RewardRandom::UseScriptedForTests(IRewardRandom* scripted) {
    Scripted() = scripted;
}

int32_t RewardRandom::Range(int32_t min, int32_t maxExclusive) {
    return Scripted() ? Scripted()->Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

float RewardRandom::value() {
    return Scripted() ? Scripted()->value() : engine::Random::value();
}

int32_t RewardRandom::SeparateRange(int32_t min, int32_t maxExclusive) {
    // Checked first, so a scripted draw neither builds nor reseeds the kept generator.
    if (Scripted()) return Scripted()->SeparateRange(min, maxExclusive);
    Separate& separate = SeparateGenerator();
    separate.generator->Reseed(VarnokRandom::DefaultSeed());
    return separate.random.Range(min, maxExclusive);
}
