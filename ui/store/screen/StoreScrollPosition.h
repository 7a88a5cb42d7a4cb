#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

// Where the store's scroll view stands: its top, remembered the frame after each
// build, a position put back after a rebuild, and the spring that centres a
// section. Part of StoreScreen.

class StoreScrollPosition {
public:
    StoreScrollPosition(engine::Object& screen, const engine::Ref<engine::ui::ScrollView>& scrollView)
        : _screen(screen), _scrollView(scrollView) {}
    StoreScrollPosition(const StoreScrollPosition&) = delete;
    StoreScrollPosition& operator=(const StoreScrollPosition&) = delete;

    // Next frame, while the screen lives: the view back at its start, which is its top.
    void ResetAndRememberTopNextFrame();
    // The view put back where it stood, its clip moved along with it.
    void MoveTo(engine::Vector3 remembered);
    // Springs the view so that target sits in its middle, never above its top.
    void CenterOnTransform(engine::Transform* target);
    // The spring of the last centring, enabled again next frame.
    void EnableSpringNextFrame();
    float topPosition() const { return _scrollviewTopPosition; }

private:
    engine::Object& _screen;
    const engine::Ref<engine::ui::ScrollView>& _scrollView;
    engine::Ref<engine::ui::SpringPanel> _spring;
    float _scrollviewTopPosition = 0.0f;
};
