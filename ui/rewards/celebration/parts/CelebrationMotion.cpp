/*
 * Steps the popup's visual changes frame by frame as coroutines, which callers either await or
 * start on the stage. The scale, turn and alpha routines go through one Tween template that reads
 * the start value, advances the progress and applies it; the move and colour routines run loops of
 * their own. Targets are held as Ref and tested again after each wait, because the popup's objects
 * can be destroyed in the middle of an animation. The effect colour routines share
 * m_animationLerpFactor, so they are meant to run one at a time.
 */
#include "ui/rewards/celebration/parts/CelebrationMotion.h"

#include "engine/audio/AudioClip.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/random/TRandom.h"
#include "ui/framework/sound/UISound.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/parts/CelebrationStage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Tessal::Common::Utility::TRandom;

constexpr float kPi = 3.14159265358979f;
// Both spins have the same pace, since angle and duration differ by the same factor of 1000.
// RotationProgress begins at one half, so the long spin starts 135000 degrees in, which is exactly
// 375 turns and cannot be seen; the short one starts 135 degrees in.
constexpr engine::Vector3 kGlowSpinLong{0.0f, 0.0f, -270000.0f};
constexpr engine::Vector3 kGlowSpinShort{0.0f, 0.0f, -270.0f};

// An animation's progress one frame on, in [0, 1]; one at once for no length.
float Advance(float f, float duration) {
    // A duration of 0 or less completes in one step instead of dividing by it. A long frame is
    // capped: 0.9 plus 0.2 gives 1, so an animation does not overshoot.
    return std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
}

// Steps the target from what `read` takes of it at the start, one frame's progress at
// a time, the last step at full progress; ends when the target is gone.
template <class T, class Read, class Apply>
engine::Routine Tween(engine::Ref<T> target, float duration, Read read, Apply apply) {
    if (!target) co_return;
    const auto from = read(*target.get());
    float f = 0.0f;
    while (true) {
        if (!target) co_return;
        f = Advance(f, duration);
        // The value is applied before the wait and the end is tested after it, so the final value
        // stands for one frame before an awaiting caller goes on. MoveSceneObject differs: it ends
        // in the frame it arrives.
        apply(*target.get(), from, f);
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

// Fades the target from the alpha it reads to the one given.
template <class T, class ReadAlpha>
engine::Routine Fade(engine::Ref<T> target, float duration, float alpha, ReadAlpha read) {
    // alpha is captured by value because Fade returns as soon as the routine is made, and a
    // reference to its parameter would dangle.
    return Tween(std::move(target), duration, read,
                 [alpha](T& t, float from, float f) { t.SetAlpha(from + (alpha - from) * f); });
}

} // namespace

// Starts and ends slowly: 0 gives 0, 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1.
float CelebrationMotion::MoveEase(float f) {
    return (std::sin((f - 0.5f) * kPi) + 1.0f) / 2.0f;
}

// Traces the same curve as MoveEase, since cos(pi + x) equals sin(x - pi / 2).
float CelebrationMotion::ScaleEase(float f) {
    return (std::cos(kPi + f * kPi) + 1.0f) / 2.0f;
}

// The same as (sin(f * pi / 2) + 1) / 2, so it only slows down: halfway through the time it stands
// at about 0.85.
float CelebrationMotion::RotationProgress(float f) {
    return (std::cos(1.5f * kPi + f * kPi / 2.0f) + 1.0f) / 2.0f;
}

engine::Routine CelebrationMotion::MoveSceneObject(engine::Ref<engine::Transform> target, float duration,
                                                   engine::Vector3 to) {
    if (!target) co_return;
    const engine::Vector3 from = target->localPosition();
    float f = 0.0f;
    while (true) {
        if (!target) co_return;
        f = Advance(f, duration);
        // The last step sets the target position itself, so rounding in the sine cannot leave the
        // object slightly off.
        target->SetLocalPosition(f >= 1.0f ? to : engine::Vector3::LerpUnclamped(from, to, MoveEase(f)));
        if (f >= 1.0f) co_return;
        co_yield {};
    }
}

engine::Routine CelebrationMotion::ScaleSceneObject(engine::Ref<engine::Transform> target, float duration,
                                                    engine::Vector3 to) {
    return Tween(
        std::move(target), duration, [](const engine::Transform& t) { return t.localScale(); },
        [to](engine::Transform& t, engine::Vector3 from, float f) {
            t.SetLocalScale(engine::Vector3::LerpUnclamped(from, to, ScaleEase(f)));
        });
}

engine::Routine CelebrationMotion::RotateSceneObject(engine::Ref<engine::Transform> target, float duration,
                                                     engine::Vector3 angles) {
    return Tween(
        std::move(target), duration, [](const engine::Transform& t) { return t.rotation(); },
        [angles](engine::Transform& t, engine::Quaternion start, float f) {
            // Each step goes back to the start rotation and applies the whole angle reached so
            // far. Rounding does not add up over a long spin, and turns beyond 180 degrees
            // survive, which blending two quaternions would shorten.
            t.SetRotation(start);
            t.Rotate(angles * RotationProgress(f), engine::Space::World);
        });
}

engine::Routine CelebrationMotion::AnimateAlpha(engine::Ref<engine::ui::Label> label, float duration, float alpha) {
    return Fade(std::move(label), duration, alpha, [](const engine::ui::Label& l) { return l.alpha(); });
}

engine::Routine CelebrationMotion::AnimateAlpha(engine::Ref<CelebrationPopupLabelTemplate> label, float duration,
                                                float alpha) {
    return Fade(std::move(label), duration, alpha, [](const CelebrationPopupLabelTemplate& l) { return l.Alpha(); });
}

engine::Routine CelebrationMotion::AnimateColor(engine::Ref<engine::Renderer> glow, float duration, engine::Color to) {
    engine::Material* material = glow ? glow->material() : nullptr;
    if (!material) co_return;
    const engine::Color from = material->GetColor("_MainColor");
    float f = 0.0f;
    while (true) {
        // The material is fetched anew each frame, as the renderer may have gone during the wait.
        // The start colour is read only once, so the fade stays even.
        engine::Material* current = glow ? glow->material() : nullptr;
        if (!current) co_return;
        f = Advance(f, duration);
        current->SetColor("_MainColor", engine::Color::LerpUnclamped(from, to, f));
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

// speed is progress per second, so the change takes 1 / speed seconds: 0.25 s at 4 and 2.5 s at
// 0.4. It has to be above 0 for the loop to finish. The instant form sets the colour without
// waiting a frame and leaves the shared progress alone.
engine::Routine CelebrationMotion::AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color from,
                                                      engine::Color to, float speed, bool instant) {
    if (!sprite) co_return;
    if (instant) {
        sprite->SetColor(to);
        co_return;
    }
    m_animationLerpFactor = 0.0f;
    while (true) {
        if (!sprite) co_return;
        m_animationLerpFactor += engine::Time::deltaTime() * speed;
        // LerpUnclamped would run past the end colour, so the progress is capped here, while the
        // member may exceed 1 and ends the loop.
        sprite->SetColor(engine::Color::LerpUnclamped(from, to, std::min(m_animationLerpFactor, 1.0f)));
        co_yield {};
        if (m_animationLerpFactor >= 1.0f) co_return;
    }
}

engine::Routine CelebrationMotion::AnimateScreenFlash(engine::Ref<engine::ui::Sprite> sprite) {
    if (!sprite) co_return;
    sprite->SetColor(CelebrationPopupLook::EFFECT_INITIAL_COLOR);
    co_await AnimateEffectColor(sprite, CelebrationPopupLook::EFFECT_INITIAL_COLOR, engine::Color::white(), 1.0f, true);
    const engine::Color now = sprite ? sprite->color() : engine::Color::white();
    // The fade back, a tenth of a second at speed 10, is started and not awaited, so a caller
    // waiting for the flash goes on while it fades.
    m_stage.Start(AnimateEffectColor(sprite, now, CelebrationPopupLook::EFFECT_INITIAL_COLOR, 10.0f, false));
}

engine::Routine CelebrationMotion::StartIdleAnimationFor(engine::Ref<engine::Transform> target, engine::Vector3 base) {
    // The random start keeps several models from bobbing in step.
    float t = TRandom::Range(0.0f, 6.0f);
    while (target) {
        t += engine::Time::deltaTime();
        // The height is worked out from base, so the bob does not drift: up to 10 units either
        // way, once in about 3.14 s. It sets the whole local position each frame, so another move
        // on the same target would be overwritten.
        target->SetLocalPosition({base.x, base.y + std::sin(2.0f * t) * 10.0f, base.z});
        co_yield {};
    }
}

engine::Routine CelebrationMotion::TweenScaleUpDown(engine::Ref<engine::GameObject> go) {
    if (!go) co_return;
    const float down = m_look._scaleUpDuration * m_look._scaleDownDurationFactor;
    auto* tween = go->GetComponent<engine::ui::TweenScale>();
    // The subscription is made only when the tween is added. A later pulse reuses both;
    // subscribing again would run the way down's handler twice.
    if (!tween) {
        tween = go->AddComponent<engine::ui::TweenScale>();
        // Lives as long as the tween: the way down is played after every way up.
        tween->onFinished
            .Subscribe([down, method = m_look._scaleDownMethod](engine::ui::Tweener& t) {
                // The event also comes at the end of the way back; without this test the label
                // would pulse forever.
                if (!t.playingForward()) return; // back at the start
                t.duration = down;
                t.method = method;
                t.PlayReverse();
            })
            .Release();
    }
    const engine::Vector3 own = m_stage.popup.transform()->localScale();
    // The way back ends at the scale the object has now, so a pulse should start from rest. The
    // peak is taken from the popup's scale instead.
    tween->from = go->transform()->localScale();
    tween->to = {own.x * m_look._scaleTargetFactor.x, own.y * m_look._scaleTargetFactor.y,
                 own.z * m_look._scaleTargetFactor.z};
    // The handler above left the way down's duration and method on the tween, so both are set
    // again for each pulse.
    tween->duration = m_look._scaleUpDuration;
    tween->method = m_look._scaleUpMethod;
    tween->SetTweenFactor(0.0f);
    tween->PlayForward();
    // The wait is by the clock, not by the tween: 0.2 s up with a factor of 1.5 makes 0.3 s down
    // and 0.5 s in all.
    co_yield engine::WaitForSeconds{m_look._scaleUpDuration + down};
}

// The clip is taken by value, so it stays alive through the delay; a null clip plays nothing.
engine::Routine CelebrationMotion::PlaySoundDelayed(std::shared_ptr<engine::AudioClip> clip, float delay,
                                                    float volume) {
    co_yield engine::WaitForSeconds{delay};
    if (clip) UI::UISound::Play(clip, volume);
}

void CelebrationMotion::LightGlow(bool spinLong) {
    m_stage.Start(AnimateColor(m_look._glowEffect, 1.5f, engine::Color::white()));
    // With no glow both routines get an empty target and end at their first test.
    engine::Renderer* glow = m_look._glowEffect.get();
    m_stage.Start(RotateSceneObject(engine::Ref<engine::Transform>(glow ? glow->transform() : nullptr),
                                    spinLong ? 3000.0f : 3.0f, spinLong ? kGlowSpinLong : kGlowSpinShort));
}
