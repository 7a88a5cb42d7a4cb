/*
 * Builds a label object for each spawn and hands it to a routine on the owner that ends by
 * destroying it. SpawnCollectText leaves the label transparent; AnimateCollectText then awaits the
 * fade-in, starts the rise and the fade-out beside itself and times them with waits. Fade and move
 * share the Tween template and differ just in the value read and written. The routines hold a Ref
 * and look the object up again before touching it after a wait, since it may be gone by then.
 */
#include "ui/framework/controller/scene/CollectText.h"

#include "engine/loop/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/helpers/Utility.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kCollectTextDepth = std::numeric_limits<int32_t>::max();
constexpr int32_t kCollectTextPanelDepth = 11;
constexpr int32_t kCollectTextFontSize = 20;

// Takes a value of the target linearly to `to` over `duration` seconds of game time, a
// step each frame, until it arrives or the target is gone.
template <class T, class V, class Read, class Write>
engine::Routine Tween(engine::Ref<T> target, float duration, V to, Read read, Write write) {
    T* object = target.get();
    if (!object) co_return;
    // Read once, so each step is measured from a fixed start and not from the last written value.
    const V start = read(*object);
    float factor = 0.0f;
    while (true) {
        // The duration is a divisor and must be above zero. The clamp makes the last step land on
        // the target: with 0.1 s and frames of 0.03 s the factor goes 0.3, 0.6, 0.9, 1.
        factor = std::clamp(factor + engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        if (!(object = target.get())) co_return;
        write(*object, start + (to - start) * factor);
        co_yield {};
        if (factor >= 1.0f) co_return;
    }
}

} // namespace

void CollectText::SpawnCollectText(engine::Vector3 startPosition, std::string text) {
    engine::GameObject* layer = m_overlayLayer.get();
    if (!layer) return;
    engine::GameObject* object = engine::GameObject::Create("CollectText");
    object->transform()->SetParent(layer->transform(), false);
    auto* label = object->AddComponent<engine::ui::Label>();
    label->SetDepth(kCollectTextDepth);
    Utility::SetLayerRecursively(object->transform(), layer->layer());
    label->SetText(std::move(text));
    // Read after parenting, so the label keeps the z it has under the layer and takes just x and y
    // from the caller.
    const engine::Vector3 world = object->transform()->position();
    object->transform()->SetPosition({startPosition.x, startPosition.y, world.z});
    label->SetFont(m_font ? m_font : engine::ui::Font::Default());
    label->SetFontSize(kCollectTextFontSize);
    label->SetSupportEncoding(false);
    label->SetMaxLineCount(1);
    label->SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
    label->MakePixelPerfect();
    // Alpha starts at 0 because the fade-in begins from the alpha it finds; at 1 there would be
    // nothing to fade.
    label->SetColor({250.0f / 255.0f, 198.0f / 255.0f, 60.0f / 255.0f, 0.0f});
    object->AddComponent<engine::ui::Panel>()->SetDepth(kCollectTextPanelDepth);
    m_owner.StartCoroutine(AnimateCollectText(label));
}

engine::Routine CollectText::AnimateCollectText(engine::Ref<engine::ui::Label> collectText) {
    engine::ui::Label* label = collectText.get();
    if (!label) co_return;
    const engine::Vector3 start = label->transform()->localPosition();
    const engine::Vector3 target = start + engine::Vector3{0.0f, 50.0f, 0.0f};
    {
        engine::Routine fadeIn = AnimateAlpha(collectText, 0.1f, 1.0f);
        co_await std::move(fadeIn);
    }
    if (!(label = collectText.get())) co_return;
    // Started, not awaited, so that the fade-out can overlap the end of the rise: it begins 0.8 s
    // into the 1 s move.
    m_owner.StartCoroutine(MoveTransform(engine::Ref<engine::Transform>(label->transform()), 1.0f, target));
    co_yield engine::WaitForSeconds{0.8f};
    m_owner.StartCoroutine(AnimateAlpha(collectText, 0.2f, 0.0f));
    // Slightly longer than the 0.2 s fade. The rise, begun 1.05 s earlier, has its full second too
    // before the object is destroyed.
    co_yield engine::WaitForSeconds{0.25f};
    if ((label = collectText.get())) engine::Destroy(label->gameObject());
}

engine::Routine CollectText::AnimateAlpha(engine::Ref<engine::ui::Widget> label, float duration, float toAlpha) {
    return Tween(
        std::move(label), duration, toAlpha, [](const engine::ui::Widget& widget) { return widget.alpha(); },
        [](engine::ui::Widget& widget, float alpha) { widget.SetAlpha(alpha); });
}

engine::Routine CollectText::MoveTransform(engine::Ref<engine::Transform> trans, float duration,
                                           engine::Vector3 toPos) {
    return Tween(
        std::move(trans), duration, toPos, [](const engine::Transform& t) { return t.localPosition(); },
        [](engine::Transform& t, engine::Vector3 position) { t.SetLocalPosition(position); });
}
