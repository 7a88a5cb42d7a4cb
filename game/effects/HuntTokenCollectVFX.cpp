#include "game/effects/HuntTokenCollectVFX.h"

#include "foundation/random/MTRandomGen.h"

void HuntTokenCollectVFXColorCycle::Setup() {
    const uint32_t seed =
        _randomSeed == -1 ? VARNOK::Common::Utilities::VarnokRandom::DefaultSeed() : static_cast<uint32_t>(_randomSeed);
    _randomGen = std::make_unique<VARNOK::Common::Utilities::VarnokRandom>(
        std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(seed));
}

engine::MinMaxGradient HuntTokenCollectVFXColorCycle::PickRandomColorGradient() {
    const int32_t index = _randomGen->Range(0, static_cast<int32_t>(_colorEntries.size()));
    return _colorEntries[static_cast<size_t>(index)].Gradient();
}

engine::Routine HuntTokenCollectVFXColorCycle::PlayEffect() {
    if (_colorEntries.empty() || !_particleSystem || !_randomGen) co_return;
    _particleSystem->main.startColor = PickRandomColorGradient();
    _particleSystem->Play();
}
