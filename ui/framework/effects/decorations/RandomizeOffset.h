#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"

#include <vector>

// Puts a track decoration on a random lane when it is enabled: its local x becomes
// −20 (left), 0 (mid) or 20 (right), uniformly among the lanes allowed; with none
// allowed it stays where it is.
namespace UI::Effects {

class RandomizeOffset : public engine::Behaviour {
public:
    struct RandomOffsetsData {
        bool left = true;
        bool mid = true;
        bool right = true;
    };
    static constexpr const char* RandomOffsetsFieldName = "randomOffsets";

    RandomOffsetsData randomOffsets;

    RandomizeOffset() = default;

    const RandomOffsetsData& RandomOffsets() const { return randomOffsets; }
    // Replaces the lanes and picks one at once.
    void SetRandomOffsetsData(RandomOffsetsData data);

    void OnEnable() override { PickOffset(); }

private:
    void PickOffset();

    // The lanes it may pick; room for three is kept in every copy.
    struct Lanes {
        Lanes() { _offsets.reserve(3); }
        std::vector<float> _offsets;
    };
    engine::FreshInCopies<Lanes> _lanes;
};

} // namespace UI::Effects
