#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "presentation/menu/StepRoutine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZurEra {

// The character's moves on the tournament celebration: a start clip, then idles
// (never the same one twice in a row while there is another) until the player's tap
// plays a hit (chosen by weight) or a miss; AnimationFinished is raised a quarter of
// a second before that reaction's clip ends. Clips per character by the character's
// id name, the entry with an empty name for the others. Stepped by the component
// each frame in game time. Main thread only.
class ZurEraIdleAnimation : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AnimationClip>;

    struct AnimationElement {
        Clip clip;
        int32_t propability = 1;
    };
    struct ZurEraAnimationSettings {
        std::string name;
        Clip zurEraStart;
        std::vector<Clip> zurEraIdles;
        std::vector<Clip> zurEraHandMiss;
        std::vector<AnimationElement> zurEraHandHit;
    };

    static constexpr float kReactionEndsEarly = 0.25f;
    static constexpr float kHitCrossFade = 0.1f;

    // ---- template values
    std::vector<ZurEraAnimationSettings> animationSettings;
    bool paused = false;

    bool PlayIdleAnimations = false;
    float nextAnimationTime = 0;
    std::vector<Clip> zurEraHandHitWeighted;
    engine::Event<> AnimationFinished;

    ZurEraIdleAnimation() = default;
    ZurEraIdleAnimation(const ZurEraIdleAnimation& other);

    // Onto a character model's template, after its model component: one entry for every
    // character, a start clip, two idles, two hits (the first twice as likely) and a miss.
    static ZurEraIdleAnimation* AddTo(engine::GameObject& model);

    void Awake() override;
    void Update() override;

    void TR_ActivateIdle();
    void TR_PlayHit();
    void TR_PlayMiss();

    const ZurEraAnimationSettings* GetAnnimationSettingsFor(const std::string& name) const;
    static engine::Animation* FindAnimationInParent(engine::GameObject* object);
    engine::Animation* target() const { return Target.get(); }
    bool hasRoutine() const { return animationRoutine.valid() && !animationRoutine.done(); }

private:
    StepRoutine PlayTRIdles(const ZurEraAnimationSettings* settings);
    StepRoutine PlayTRhit();
    StepRoutine PlayTRmiss(const ZurEraAnimationSettings* settings);
    StepRoutine PlayReaction(Clip clip, bool crossFade);
    const ZurEraAnimationSettings* CurrentSettings() const;
    void Register(const Clip& clip);
    void Step();

    engine::Ref<engine::Animation> Target;
    StepRoutine animationRoutine;
    std::map<std::string, size_t> _characterToAnimationSettings;
    bool _found = false;
};

} // namespace ZurEra
