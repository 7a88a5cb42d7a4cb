/*
 * Gives the shared DoubleCoinsVideo behaviour two looks: each override runs the base version first
 * and then writes its own labels and colors. The banner also owns a set of stars whose life
 * follows the component: enabling spawns them and starts their routine, disabling stops the
 * routine and destroys them. The list of spawned stars doubles as the sign that they are already
 * up.
 */
#include "ui/ingame/gameover/DoubleCoinsVideoLooks.h"

#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"

namespace {

using refparts::SetText;

using Localization::Localized;

void Tint(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(color);
}

} // namespace

ENGINE_REMAP_REFERENCES(DoubleCoinsVideoBanner, engine::Behaviour)

void DoubleCoinsVideoBanner::Setup(DoubleCoinsVideoPayload payload) {
    // The payload is moved into the base, so nothing below may read it.
    DoubleCoinsVideo::Setup(std::move(payload));
    SetText(_title, Localized("DOUBLE_COINS_VIDEO_CAPPED_TITLE"));
}

void DoubleCoinsVideoBanner::SetCoinVisualValue(int32_t coinValue) {
    DoubleCoinsVideo::SetCoinVisualValue(coinValue);
    SetText(_buttonLabel, CoinText(coinValue));
}

void DoubleCoinsVideoBanner::ButtonClicked() {
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogVideoAdButtonClick(
        AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS());
    WatchVideo();
}

void DoubleCoinsVideoBanner::OnEnable() {
    AnimateStars();
}

void DoubleCoinsVideoBanner::OnDisable() {
    // A component switched off keeps its routines: the pass must not go on over the next stars.
    if (_spawned.routine) StopCoroutine(_spawned.routine);
    _spawned.routine = {};
    // Runs after the routine is stopped, because StarRoutine walks the same list that is emptied
    // here.
    DestroyStars();
}

void DoubleCoinsVideoBanner::AnimateStars() {
    // Stars already standing make a repeated call do nothing; without spawn points no routine is
    // started at all.
    if (_startSpawnPoints.empty() || !_spawned.objects.empty()) return;
    _spawned.routine = StartCoroutine(StarRoutine());
}

void DoubleCoinsVideoBanner::DestroyStars() {
    for (engine::Ref<engine::GameObject>& star : _spawned.objects)
        if (engine::GameObject* s = star.get()) engine::Destroy(s);
    // Entries must go along with the objects, or the next AnimateStars would take the old stars
    // for standing ones.
    _spawned.objects.clear();
}

engine::Routine DoubleCoinsVideoBanner::StarRoutine() {
    for (const engine::Ref<engine::GameObject>& point : _startSpawnPoints) {
        engine::GameObject* at = point.get();
        if (!at || !_starTemplate) continue;
        engine::GameObject* star = engine::Instantiate(_starTemplate.get(), at->transform()->position(),
                                                       engine::Quaternion::identity(), at->transform());
        star->SetActive(true); // the template itself stays hidden
        _spawned.objects.emplace_back(star);
    }
    co_yield engine::WaitForSeconds{1.0f};
    while (true) {
        for (const engine::Ref<engine::GameObject>& star : _spawned.objects) {
            engine::GameObject* s = star.get();
            // A star that has been destroyed is passed over without its share of the wait.
            if (!s) continue;
            std::vector<engine::Animation*> animations;
            s->GetComponentsInChildren(animations, false);
            for (engine::Animation* animation : animations)
                animation->Play();
            co_yield engine::WaitForSeconds{_starCountDown};
        }
        // This wait also keeps the endless loop yielding when no star could be spawned.
        co_yield engine::WaitForSeconds{_starAnimationPause};
    }
}

ENGINE_REMAP_REFERENCES(DoubleCoinsVideoButton, engine::Behaviour)

void DoubleCoinsVideoButton::Setup(DoubleCoinsVideoPayload payload) {
    DoubleCoinsVideo::Setup(std::move(payload));
    const UI::ColorData& palette = UI::ColorData::instance();
    Tint(_bigFill, palette.ocean);
    Tint(_smallFill, palette.grass);
    // A copy, so the lowered alpha does not reach the shared palette.
    engine::Color overlay = palette.sky;
    overlay.a = 0.6f;
    Tint(_bigOverlay, overlay);
    Tint(_smallOverlay, palette.spring);
    if (engine::ui::Label* title = _title.get()) {
        title->SetColor(palette.sun);
        title->SetEffectColor(palette.shadow);
    }
    if (engine::ui::Label* subtitle = _subtitle.get()) {
        subtitle->SetColor(palette.white);
        subtitle->SetEffectColor(palette.shadow);
    }
    // The key is asked for after the base has taken the payload, since the title depends on the
    // offer.
    SetText(_title, Localized(TitleKey()));
}

void DoubleCoinsVideoButton::SetCoinVisualValue(int32_t coinValue) {
    DoubleCoinsVideo::SetCoinVisualValue(coinValue);
    SetText(_subtitle, CoinText(coinValue));
}
