#pragma once
#include "engine/Behaviour.h"
#include "engine/Transform.h"

// Holds the dizzy-stars effect at a height above the runner.
class DizzyStarsHeightControl : public engine::Behaviour {
public:
    float HeightOffset() const { return m_heightOffset; }
    void SetHeightOffset(float value) {
        m_heightOffset = value;
        engine::Vector3 local = transform()->localPosition();
        local.y = value;
        transform()->SetLocalPosition(local);
    }

private:
    float m_heightOffset = 0;
};
