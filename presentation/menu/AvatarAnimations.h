#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterIdlesBundle.h"
#include "presentation/menu/StepRoutine.h"

#include <cstdint>
#include <memory>
#include <vector>

// Plays a character model's idles in the menus, popups and celebration screens on
// the rig's animation: regular idles (an optional start clip, then random idles each
// followed by breaths), popup idles (random clips back to back) or custom clips in
// order. The running programme is stepped by the component itself, once per frame,
// so pausing freezes it where it is. Each frame it also copies the facial pose the
// clips carry on the blend-shape controller bone into the head's blend shapes 1-5.
// Every idle, breath or custom clip, even one of no length, takes at least one step,
// so nothing ever spins inside a frame.
class AvatarAnimations : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AnimationClip>;
    using ClipList = std::vector<Clip>;

    static constexpr int32_t MinIdleTimes = 2; // inclusive
    static constexpr int32_t MaxIdleTimes = 3; // exclusive
    static constexpr const char* kCelebrationPopup = "CelebrationPopup";
    static constexpr const char* kGameOverScreen = "GameOverScreen";

    // Authored with the rig.
    ClipList IdlesPopup;
    bool Paused = false;
    bool PlayIdleAnimations = false;

    // Set by the rig when it is created.
    void SetHead(engine::SkinnedMeshRenderer* head) { _head = engine::Ref<engine::SkinnedMeshRenderer>(head); }
    void SetBlendshapeController(engine::Transform* bone) {
        _blendshapeController = engine::Ref<engine::Transform>(bone);
    }
    void SetTarget(engine::Animation* target) { _target = engine::Ref<engine::Animation>(target); }

    void Initialize(CharacterAssetsBundle* bundle, int32_t outfitIndex);
    void StartIdleAnimations();
    void StartIdlePopupAnimations();
    void StartCustomAnimations(ClipList clips, bool useUnscaledTime);
    void StopIdleAnimations();
    void PauseIdleAnimations();
    void ResumeIdleAnimations();

    // One component of the controller bone's pose: position x, y, z (0-2), rotation
    // quaternion x, y, z (3-5), scale x, y, z (6-8); 0 for any other index.
    float GetBlendShapeValue(int32_t index) const;
    static float NormalizeBlendShape(float value);
    // The first animation on the object or its ancestors.
    static engine::Animation* FindAnimationInParent(engine::GameObject* object);

    void Update() override;
    void OnDestroy() override;

    // What the programme stands on, for the menus and tests.
    const Clip& startClip() const { return _startClip; }
    const ClipList& idles() const { return _idles; }
    const Clip& breath() const { return _breath; }
    bool usePopupIdles() const { return _usePopupIdles; }
    bool hasRoutine() const { return _animationRoutine.valid(); }
    float nextAnimationTime() const { return _nextAnimationTime; }
    int32_t blendshapeCount() const { return _blendshapeCount; }

private:
    StepRoutine IdleRoutine();
    StepRoutine InOrderRoutine(ClipList clips, bool useUnscaledTime);
    void OnIdlesBundle(CharacterIdlesBundle* bundle);
    void ClearLoadedIdles();
    void Exclude(const ClipList& excluded);
    void AddClip(const Clip& clip);
    void PlayClip(const Clip& clip);
    void StopAll();
    void Begin(StepRoutine routine);
    void WriteHeadBlendShapes();

    engine::Ref<engine::SkinnedMeshRenderer> _head;
    engine::Ref<engine::Transform> _blendshapeController;
    engine::Ref<engine::Animation> _target;
    Clip _startClip;
    ClipList _idles;
    Clip _breath;
    engine::Ref<CharacterAssetsBundle> _currentCharacterBundle;
    int32_t _currentOutfitIndex = 0;
    bool _usePopupIdles = false;
    bool _useStartClip = false;
    StepRoutine _animationRoutine;
    float _nextAnimationTime = 0;
    int32_t _blendshapeCount = 0;
    engine::Ref<CharacterIdlesBundle> _idlesBundle;
};
