#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

// A tablet's own scale for its object: when it starts on an iPad-sized device the
// object's x and y scale become iPadSize (z kept); elsewhere the authored scale
// stays. Main thread only.
class UIScale : public engine::Behaviour {
public:
    engine::Vector2 iPadSize{390.0f, 520.0f};

    UIScale() = default;
    UIScale(const UIScale&) = default;

    void Start() override;
};
