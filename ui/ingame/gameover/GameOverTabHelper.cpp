/*
 * Shows one of two tabs as selected by switching paired objects and restyling labels, and arranges
 * and fades the offline login buttons. Look changes go through ApplyLook, while RefreshFlag
 * separately sets the titles, the flag and the label's position. For the login part, Start settles
 * which buttons remain, and AnimateAlpha runs as a coroutine that finishes by calling
 * HandleColliders.
 */
#include "ui/ingame/gameover/GameOverTabHelper.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "tournament/countries/CountryManager.h"
#include "ui/framework/helpers/RefParts.h"

#include <string>

namespace {

using refparts::SetActive;

// Selected text is blue (28, 103, 156 of 255) with a white effect colour; unselected text is white
// with a black one.
void Style(engine::ui::Label* label, bool selected) {
    if (!label) return;
    label->SetColor(selected ? engine::Color(28.0f / 255.0f, 103.0f / 255.0f, 156.0f / 255.0f, 1.0f)
                             : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->SetEffectColor(selected ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// The game center exists on iOS only.
bool GameCenterSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

} // namespace

ENGINE_REMAP_REFERENCES(GameOverTabHelper, engine::Behaviour)

void GameOverTabHelper::RefreshFlag() {
    if (engine::ui::Label* label = _leaderboardTabLabel.get())
        label->SetText(Localization::Localized("HIGH_SCORES_TITLE"));
    engine::ui::Label* zurEra = _zureraTabLabel.get();
    if (zurEra) zurEra->SetText(Localization::Localized("ZURERA_TITLE"));
    const std::string flag = CountryManager::instance().GetCurrentTournamentCountry().flag;
    if (engine::ui::Sprite* sprite = _zureraTabFlag.get()) sprite->SetSpriteName(flag);
    // The title and the flag sprite don't depend on this label, so the early return comes after
    // both.
    if (!zurEra) return;
    // The label makes room for the flag beside it.
    const float x = flag.empty() ? 0.0f : ZURERA_LABEL_PIXEL_OFFSET_X;
    // Left and right get the same offset, as do bottom and top, so the label moves as a whole: 14
    // across with a flag, 0 without one. Assigning instead of adding keeps repeated refreshes from
    // piling up.
    zurEra->leftAnchor.absolute = x;
    zurEra->rightAnchor.absolute = x;
    zurEra->bottomAnchor.absolute = ZURERA_LABEL_PIXEL_OFFSET_Y;
    zurEra->topAnchor.absolute = ZURERA_LABEL_PIXEL_OFFSET_Y;
    if (zurEra->isAnchored()) zurEra->UpdateAnchors();
}

void GameOverTabHelper::LeaderboardTapped() {
    RefreshFlag();
    ApplyLook(true);
}

void GameOverTabHelper::ZurEraTapped() {
    ApplyLook(false);
}

// The calls for each tab use opposite values, so one object of each pair shows. With true, the
// leaderboard's active and the tournament's inactive object are on.
void GameOverTabHelper::ApplyLook(bool leaderboard) {
    SetActive(_leaderboardTabActive, leaderboard);
    SetActive(_leaderboardTabInactive, !leaderboard);
    SetActive(_zureraTabActive, !leaderboard);
    SetActive(_zureraTabInactive, leaderboard);
    Style(_leaderboardTabLabel.get(), leaderboard);
    Style(_zureraTabLabel.get(), !leaderboard);
}

ENGINE_REMAP_REFERENCES(GameOverOfflineHelper, engine::Behaviour)

void GameOverOfflineHelper::Start() {
    engine::GameObject* facebook = FacebookLoginButton.get();
    engine::GameObject* gameCenter = GameCenterLoginButton.get();
    // On iOS, or with either button missing, the template's layout stays as it is.
    if (GameCenterSupported() || !facebook || !gameCenter) return;
    gameCenter->SetActive(false);
    engine::Destroy(gameCenter);
    engine::Transform* t = facebook->transform();
    engine::Vector3 position = t->localPosition();
    position.x = 0.0f;
    t->SetLocalPosition(position);
}

// Both sprites start from sprite1's alpha, so a differing sprite2 jumps to it; without sprite1 the
// start is already toAlpha. The references are taken by value because the coroutine outlives the
// call.
engine::Routine GameOverOfflineHelper::AnimateAlpha(engine::Ref<engine::ui::Sprite> sprite1,
                                                    engine::Ref<engine::ui::Sprite> sprite2, float duration,
                                                    float toAlpha) {
    const float from = sprite1.get() ? sprite1->alpha() : toAlpha;
    float factor = 0.0f;
    while (factor < 1.0f) {
        // A 0.1 s frame of a 0.5 s fade adds 0.2, and the clamp ends the sum at 1. A duration of 0
        // or less skips the division and finishes in one step.
        factor = duration > 0.0f ? engine::Mathf::Clamp01(factor + engine::Time::deltaTime() / duration) : 1.0f;
        const float alpha = engine::Mathf::Lerp(from, toAlpha, factor);
        if (engine::ui::Sprite* s = sprite1.get()) s->SetAlpha(alpha);
        if (engine::ui::Sprite* s = sprite2.get()) s->SetAlpha(alpha);
        co_yield {};
    }
    if (engine::ui::Sprite* s = sprite1.get()) s->SetAlpha(toAlpha);
    if (engine::ui::Sprite* s = sprite2.get()) s->SetAlpha(toAlpha);
    HandleColliders(true);
}

// An existing collider is reused when adding, so repeated calls don't stack up, and it is fitted
// to the widget again each time.
void GameOverOfflineHelper::HandleColliders(bool AddNow) {
    engine::GameObject* button = FacebookLoginButton.get();
    if (!button) return;
    auto* collider = button->GetComponent<engine::ui::BoxCollider>();
    if (AddNow) {
        if (!collider) collider = button->AddComponent<engine::ui::BoxCollider>();
        if (auto* widget = button->GetComponent<engine::ui::Widget>()) collider->FitToWidget(widget);
        return;
    }
    if (collider) engine::Destroy(collider);
}
