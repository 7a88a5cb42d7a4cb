/*
 * Plays a particle burst in a colour range drawn from the listed entries. The base class calls
 * Setup when the object wakes, which builds the generator that each pick draws from.
 */
#include "game/effects/HuntTokenCollectVFX.h"

#include "foundation/random/MTRandomGen.h"

void HuntTokenCollectVFXColorCycle::Setup() {
    // A fixed seed repeats the same sequence of picks.
    const uint32_t seed =
        _randomSeed == -1 ? VARNOK::Common::Utilities::VarnokRandom::DefaultSeed() : static_cast<uint32_t>(_randomSeed);
    m_seeded.randomGen = std::make_unique<VARNOK::Common::Utilities::VarnokRandom>(
        std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(seed));
}

engine::MinMaxGradient HuntTokenCollectVFXColorCycle::PickRandomColorGradient() {
    const int32_t index = m_seeded.randomGen->Range(0, static_cast<int32_t>(_colorEntries.size()));
    return _colorEntries[static_cast<size_t>(index)].Gradient();
}

engine::Routine HuntTokenCollectVFXColorCycle::PlayEffect() {
    // The pick itself checks neither the list nor the generator, so both are tested here.
    if (_colorEntries.empty() || !m_found.particleSystem || !m_seeded.randomGen) co_return;
    m_found.particleSystem->main.startColor = PickRandomColorGradient();
    m_found.particleSystem->Play();
}
