/*
 * Start gathers the renderers once, and LateUpdate compares the queue they should have with the
 * one last written. Renderers added beneath the object after Start are not in the list and keep
 * their own queue.
 */
#include "ui/framework/effects/rendering/RenderQueueModifier.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/DrawCall.h"
#include "engine/ui/core/Widget.h"

namespace UI::Effects {

ENGINE_REMAP_REFERENCES(RenderQueueModifier, engine::Behaviour)

void RenderQueueModifier::Start() {
    _found._renderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>())
        _found._renderers.emplace_back(renderer);
}

void RenderQueueModifier::LateUpdate() {
    const engine::ui::Widget* target = m_target.get();
    if (!target) return;
    const engine::ui::DrawCall* drawCall = target->drawCall();
    if (!drawCall) return;
    // With a draw call at 3000, FRONT gives 3002 and BACK gives 2998.
    const int32_t queue = drawCall->renderQueue + (m_type == RenderType::FRONT ? 2 : -2);
    if (queue == _found._lastQueue) return;
    _found._lastQueue = queue;
    // A renderer destroyed since Start yields null and is passed over.
    for (const auto& ref : _found._renderers)
        if (engine::Renderer* renderer = ref.get())
            if (engine::Material* material = renderer->material()) material->SetRenderQueue(queue);
}

} // namespace UI::Effects
