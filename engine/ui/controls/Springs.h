#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"

// Springs move an object toward a target a fraction of the remaining way each
// frame, 1 − e^(−strength × dt), and snap onto it once closer than 0.01 units; then
// they switch themselves off and call onFinished. A running spring counts as a
// running tween (engine/ui/query/Readiness.h).
//  - SpringPanel moves a panel's object in its parent's space and moves the clip
//    offset the other way, so the content scrolls under a region that stays put (the
//    scroll view on the object updates its scroll bars). It runs on real time.
//  - SpringPosition moves any object, in its parent's space or in the world, on game
//    time unless it ignores the time scale.
namespace engine {
class GameObject;
}

namespace engine::ui {

class Spring : public Behaviour, public IDescribable {
public:
    static constexpr float kArrival = 0.01f;

    Vector3 target{0, 0, 0};
    float strength = 10.0f;
    // Called once the target is reached (setting replaces the callback).
    UiCallback<void()> onFinished;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Spring() = default;
    Spring(const Spring& other) = default;
    // The fraction of the way to go this frame.
    float Step(float dt) const;
    // Where this frame takes the object from `before`: onto the target once within
    // reach (then `arrived`), else that fraction of the way.
    Vector3 Advance(Vector3 before, float dt, bool& arrived) const;
    void Arrive();
    // "[<kind> to=(x, y)]", " stopped" before the bracket while switched off.
    void DescribeAs(std::string& out, const char* kind) const;

private:
    bool m_counted = false;
};

class SpringPanel : public Spring {
public:
    SpringPanel() { strength = 10.0f; }
    SpringPanel(const SpringPanel&) = default;

    // Springs the panel's object to the local position (replacing any callback).
    static SpringPanel* Begin(GameObject& panelObject, Vector3 position, float strength);

    void Update() override;
    void Describe(std::string& out) const override;
};

class SpringPosition : public Spring {
public:
    bool worldSpace = false;
    bool ignoreTimeScale = false;

    SpringPosition() = default;
    SpringPosition(const SpringPosition&) = default;

    static SpringPosition* Begin(GameObject& object, Vector3 position, float strength);

    void Update() override;
    void Describe(std::string& out) const override;
};

} // namespace engine::ui
