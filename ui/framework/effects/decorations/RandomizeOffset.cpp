/*
 * Builds the list of allowed lanes, draws one and writes it to the local x, leaving y and z as
 * they were. Enabling the object and replacing the lane data both lead here.
 */
#include "ui/framework/effects/decorations/RandomizeOffset.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace UI::Effects {

void RandomizeOffset::SetRandomOffsetsData(RandomOffsetsData data) {
    randomOffsets = data;
    PickOffset();
}

void RandomizeOffset::PickOffset() {
    // Rebuilt for each pick, because the flags may have changed since the last.
    _lanes._offsets.clear();
    if (randomOffsets.left) _lanes._offsets.push_back(-20.0f);
    if (randomOffsets.mid) _lanes._offsets.push_back(0.0f);
    if (randomOffsets.right) _lanes._offsets.push_back(20.0f);
    if (_lanes._offsets.empty()) return;
    // With left and right allowed the list is {-20, 20} and the index is 0 or 1.
    const float x =
        _lanes._offsets[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_lanes._offsets.size())))];
    engine::Vector3 p = transform()->localPosition();
    p.x = x;
    transform()->SetLocalPosition(p);
}

} // namespace UI::Effects
