#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <memory>

// The celebration's small animation routines: the models' moves, scales and turns,
// the fades of labels and the glow, the screen flash, a model's bob, a label's quick
// pulse and a sound played late. Each runs on the scaled frame time, on the popup,
// until it is done or its target is gone. Part of CelebrationPopup.
class CelebrationPopupLabelTemplate;
class CelebrationStage;
struct CelebrationPopupLook;

class CelebrationMotion {
public:
    CelebrationMotion(CelebrationStage& stage, const CelebrationPopupLook& look) : m_stage(stage), m_look(look) {}
    CelebrationMotion(const CelebrationMotion&) = delete;
    CelebrationMotion& operator=(const CelebrationMotion&) = delete;

    // The rotate routine's share of the whole turn at progress f: 0.5 at once, 1 at the end.
    static float RotationProgress(float f);
    static float MoveEase(float f);
    static float ScaleEase(float f);

    engine::Routine MoveSceneObject(engine::Ref<engine::Transform> target, float duration, engine::Vector3 to);
    engine::Routine ScaleSceneObject(engine::Ref<engine::Transform> target, float duration, engine::Vector3 to);
    engine::Routine RotateSceneObject(engine::Ref<engine::Transform> target, float duration, engine::Vector3 angles);
    engine::Routine AnimateAlpha(engine::Ref<engine::ui::Label> label, float duration, float alpha);
    engine::Routine AnimateAlpha(engine::Ref<CelebrationPopupLabelTemplate> label, float duration, float alpha);
    engine::Routine AnimateColor(engine::Ref<engine::Renderer> glow, float duration, engine::Color to);
    // Every effect colour animation steps one shared progress: a new one starts it over.
    engine::Routine AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color from, engine::Color to,
                                       float speed, bool instant);
    engine::Routine AnimateScreenFlash(engine::Ref<engine::ui::Sprite> sprite);
    engine::Routine StartIdleAnimationFor(engine::Ref<engine::Transform> target, engine::Vector3 base);
    engine::Routine TweenScaleUpDown(engine::Ref<engine::GameObject> go);
    engine::Routine PlaySoundDelayed(std::shared_ptr<engine::AudioClip> clip, float delay, float volume);
    // The glow behind the reward lights up in 1.5 s and spins for the whole reveal
    // (long) or for three seconds.
    void LightGlow(bool spinLong);

private:
    CelebrationStage& m_stage;
    const CelebrationPopupLook& m_look;
    float m_animationLerpFactor = 0.0f;
};
