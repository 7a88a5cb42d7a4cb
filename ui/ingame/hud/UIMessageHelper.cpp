/*
 * Shows one line of text at a time on a label that blanks and hides itself again. Create builds
 * the object, Awake finds its label and leaves it inactive, and ShowMessage wakes it and starts
 * Fade, which ends by making it inactive again. Whether the label draws in between also depends on
 * its enabled flag, which DisableShowLabel and SetTemporaryHidden set without touching the fade.
 */
#include "ui/ingame/hud/UIMessageHelper.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/widgets/Label.h"

#include <algorithm>

namespace {

constexpr std::string_view kFade = "Fade";

} // namespace

UIMessageHelper::~UIMessageHelper() {
    // A later Awake may have put another object into _instance, so it is cleared only while it
    // still points here.
    if (_instance.get() == this) _instance = {};
}

UIMessageHelper* UIMessageHelper::Create(engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create("MessageLabel");
    object->transform()->SetParent(&parent, false);
    object->transform()->SetLocalPosition({0.0f, 90.0f, 0.0f});
    object->SetLayer(parent.gameObject()->layer());
    // The label has to exist before UIMessageHelper is added, because Awake looks it up on the
    // same object.
    auto* label = object->AddComponent<engine::ui::Label>();
    label->SetDimensions(220, 40);
    label->SetDepth(40);
    label->SetMaxLineCount(1);
    label->SetOverflowMethod(engine::ui::Overflow::ShrinkContent);
    return object->AddComponent<UIMessageHelper>();
}

void UIMessageHelper::Awake() {
    _instance = this;
    _made._label = gameObject()->GetComponent<engine::ui::Label>();
    if (engine::ui::Label* text = _made._label.get()) {
        text->SetAlpha(0);
        // A run's first message (the tutorial's) lays out without the heap.
        text->ReserveRoom();
    }
    gameObject()->SetActive(false);
}

void UIMessageHelper::OnDestroy() {
    if (_instance.get() == this) _instance = {};
}

void UIMessageHelper::ShowMessage(std::string_view message, bool large) {
    engine::ui::Label* text = _made._label.get();
    if (!text) return;
    _made._wasPermanentlyHidden = false;
    engine::GameObject* object = gameObject();
    // The message it replaces gives up its fade: that fade would empty this one.
    engine::ui::Messages::StopCoroutine(*this, kFade);
    object->SetActive(true);
    text->SetEnabled(true);
    text->SetText(message);
    // Also brings back the alpha that Awake set to 0.
    text->SetColor(shownColor);
    text->SetFontSize(large ? kLargeFontSize : kNormalFontSize);
    engine::ui::Messages::StartCoroutine(*this, kFade, Fade());
}

engine::Routine UIMessageHelper::Fade() {
    engine::Transform* t = transform();
    const engine::Vector3 scale = t->localScale();
    co_yield engine::WaitForSeconds{kShownSeconds};
    float progress = 0;
    while (progress < 1) {
        progress = std::min(1.0f, progress + engine::Time::deltaTime() / kSquashSeconds);
        // Only the height shrinks: with frames of 0.05 s progress grows by 0.25, leaving 75, 50,
        // 25 and then 0 percent of it.
        t->SetLocalScale({scale.x, scale.y * (1.0f - progress), scale.z});
        co_yield {};
    }
    co_yield engine::WaitForSeconds{kGoneSeconds};
    if (engine::ui::Label* text = _made._label.get()) text->SetText({});
    t->SetLocalScale(scale);
    // Comes before the event, since a listener that calls ShowMessage at once would otherwise have
    // its new message switched off here.
    gameObject()->SetActive(false);
    readyForNextMessage.Invoke();
}

void UIMessageHelper::DisableShowLabel() {
    engine::ui::Label* text = _made._label.get();
    if (!text) return;
    // Only a text that was cut off counts; with an empty label the flag is false and
    // SetTemporaryHidden(false) can enable it again.
    _made._wasPermanentlyHidden = !text->text().empty();
    text->SetEnabled(false);
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
    if (engine::ui::Label* text = _made._label.get()) text->SetEnabled(!hidden && !_made._wasPermanentlyHidden);
}
