#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>
#include <vector>

// Orders 3D objects shown inside the interface against a widget: after every frame's
// updates the own material of each renderer on the object and beneath it (collected
// when the component starts) gets the render queue of the widget's draw call, 2 in
// front (FRONT) or 2 behind (BACK). The materials are written only when that queue
// changes; without the widget or its draw call nothing is written.

namespace UI::Effects {

class RenderQueueModifier : public engine::Behaviour {
public:
    enum class RenderType : int32_t { FRONT = 0, BACK = 1 };

    engine::Ref<engine::ui::Widget> m_target;
    RenderType m_type = RenderType::FRONT;

    RenderQueueModifier() = default;

    int32_t lastQueue() const { return _found._lastQueue; }

    void Start() override;
    void LateUpdate() override;

protected:
    ENGINE_REFERENCES(RenderQueueModifier, m_target);

private:
    // The renderers it found in Start and the queue it last gave them.
    struct Found {
        std::vector<engine::Ref<engine::Renderer>> _renderers;
        int32_t _lastQueue = 0;
    };
    engine::FreshInCopies<Found> _found;
};

} // namespace UI::Effects
