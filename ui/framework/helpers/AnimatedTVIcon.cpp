/*
 * Builds a switched-off sprite object that carries its own fitting helper and a looping rotation
 * clip. The clip is made in code and handed to the animation component, which is set to loop and
 * to start by itself.
 */
#include "ui/framework/helpers/AnimatedTVIcon.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/animations/UnscaledAnimation.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include <memory>
#include <utility>

namespace uitemplate {

engine::GameObject* MakeAnimatedTVIconPrefab(engine::GameObject& parent) {
    auto* tv = WidgetPart<engine::ui::Sprite>(parent, "AnimatedTVIcon", 22, 20, 8);
    tv->gameObject()->AddComponent<UI::Generic::FitSpriteToWidget>()->_spriteToFit = tv;
    // The curve swings from 0 to 6 at a quarter, to -6 at three quarters and back to 0, so the
    // loop restarts without a jump.
    auto clip = std::make_shared<engine::AnimationClip>("TVIconWobble", 1.0f, engine::WrapMode::Loop);
    clip->SetCurve("", engine::ClipProperty::LocalEulerZ,
                   engine::AnimationCurve({{0.0f, 0.0f}, {0.25f, 6.0f}, {0.75f, -6.0f}, {1.0f, 0.0f}}));
    auto* wobble = tv->gameObject()->AddComponent<UI::Generic::UnscaledAnimation>();
    wobble->SetClip(std::move(clip));
    wobble->SetLoop(true);
    wobble->SetPlayAutomatically(true);
    tv->gameObject()->SetActive(false);
    return tv->gameObject();
}

} // namespace uitemplate
