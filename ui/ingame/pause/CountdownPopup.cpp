/*
 * Draws a countdown that it does not count itself: Update reads the seconds left from
 * CountdownPopupManager and turns them into a number and a scale. Show subscribes to the manager's
 * end event. From there OnCountdownEnded closes the popup when the time is up, while Hide stops a
 * countdown that is still active. Init has to run before Update draws.
 */
#include "ui/ingame/pause/CountdownPopup.h"

#include "engine/loop/Application.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/pause/CountdownPopupManager.h"

#include <cmath>
#include <string>

namespace {

engine::ui::Label* LabelPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                             int32_t fontSize, engine::Vector3 position) {
    engine::GameObject* part = engine::GameObject::CreateAsset(std::move(name));
    part->transform()->SetParent(parent.transform(), false);
    part->transform()->SetLocalPosition(position);
    auto* label = part->AddComponent<engine::ui::Label>();
    label->SetDimensions(width, height);
    label->SetFontSize(fontSize);
    label->SetDepth(10);
    return label;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CountdownPopup>();
    root.AddComponent<engine::ui::Panel>();
    popup->_countdownStartingLabel = LabelPart(root, "StartingLabel", 200, 30, 24, {0.0f, 60.0f, 0.0f});
    popup->_countdownLabel = LabelPart(root, "CountdownLabel", 80, 80, 60, {0.0f, 0.0f, 0.0f});
}

} // namespace

ENGINE_REMAP_REFERENCES(CountdownPopup, UIPopup)

std::string CountdownPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::COUNTDOWN_POPUP);
}

void CountdownPopup::BuildTemplate(engine::GameObject& root) {
    Build(root);
}

void CountdownPopup::Init() {
    ClearLabels();
    _counting.inited = true;
}

void CountdownPopup::Show() {
    _counting.countdownEnded =
        CountdownPopupManager::instance().onCountdownEnded.Subscribe([this] { OnCountdownEnded(); });
}

void CountdownPopup::Hide() {
    CountdownPopupManager& manager = CountdownPopupManager::instance();
    // The manager lowers its active flag before it closes the popup, so a Hide that comes from
    // that call skips this branch.
    if (manager.isCountdownActive()) {
        // Hidden by something else than the countdown's end: the run stays paused.
        _counting.countdownEnded = {};
        manager.StopCountdown();
    }
    ClearLabels();
    _counting.countdownEnded = {};
}

// Only asks for the pause screen; stopping the countdown is left to Hide.
void CountdownPopup::BackButtonPressed() {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushScreen(UIScreens::PAUSE_SCREEN);
}

void CountdownPopup::Update() {
    const CountdownPopupManager& manager = CountdownPopupManager::instance();
    // Without focus the labels keep their last state, while the manager goes on counting at its
    // slower pace.
    if (!_counting.inited || !manager.isCountdownActive() || !engine::Application::isFocused()) return;
    engine::ui::Label* starting = _countdownStartingLabel.get();
    engine::ui::Label* number = _countdownLabel.get();
    if (!starting || !number) return;
    const float seconds = manager.countdownInSeconds();
    if (std::string_view text = Localization::LocalizedView("INGAME_UI_COUNTDOWN_STARTING"); starting->text() != text)
        starting->SetText(text);
    // Rounded up, so 2.25 reads 3 and 0.4 still reads 1. Here as above, the text is set only when
    // it differs from what the label holds.
    const std::string shown = std::to_string(engine::Mathf::CeilToInt(seconds));
    if (number->text() != shown) number->SetText(shown);
    // OnCountdownEnded switches both labels off together, so the number's state stands for both.
    // They come back only once the new texts are in.
    if (!number->enabled()) {
        starting->SetEnabled(true);
        number->SetEnabled(true);
    }
    engine::Transform* t = number->transform();
    // A zero vector means not yet measured. The scale is read before the first change to it;
    // reading it every frame would multiply the growth onto itself.
    if (_counting.cachedCountdownLabelScale == engine::Vector3{0, 0, 0})
        _counting.cachedCountdownLabelScale = t->localScale();
    // With 2.25 s left the fraction is 0.25 and the factor 1 + 0.5 × 0.75 = 1.375.
    const float fraction = seconds - std::floor(seconds);
    t->SetLocalScale(_counting.cachedCountdownLabelScale * (1.0f + 0.5f * (1.0f - fraction)));
}

void CountdownPopup::OnCountdownEnded() {
    _counting.countdownEnded = {};
    ClearLabels();
    if (engine::ui::Label* starting = _countdownStartingLabel.get()) starting->SetEnabled(false);
    if (engine::ui::Label* number = _countdownLabel.get()) number->SetEnabled(false);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}

void CountdownPopup::ClearLabels() {
    if (engine::ui::Label* starting = _countdownStartingLabel.get()) starting->SetText({});
    if (engine::ui::Label* number = _countdownLabel.get()) number->SetText({});
}
