#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"

// Holds the dizzy-stars effect over the runner's head: after all per-frame work it
// stands at the runner's x and at the head joint's height (plus the offset) and
// depth, and it takes the new head whenever the runner's model is rebuilt. With no
// head to follow it keeps its local height at the offset.
class DizzyStarsHeightControl : public engine::Behaviour {
public:
    float HeightOffset() const { return m_heightOffset; }
    void SetHeightOffset(float value);

    void Start() override;
    void LateUpdate() override;

    engine::Transform* HeadTransform() const { return m_followed.headTransform.get(); }

private:
    void TakeHeadJoint();

    float m_heightOffset = 0;
    // What it follows; a copy takes the offset only and finds these itself.
    struct Followed {
        engine::Ref<engine::Transform> characterTransform;
        engine::Ref<engine::Transform> headTransform;
    };
    engine::FreshInCopies<Followed> m_followed;
};
