/*
 * Runs a character's idle clips as a coroutine that Update advances step by step. Initialize picks
 * the breath and, if playing was already asked for, starts the popup or the regular programme; the
 * regular one requests a bundle and goes on in OnIdlesBundle. The start methods register their
 * clips on the target animation, then hand a routine to Begin, which replaces the running one. The
 * routines share the play flag, the clip lists and the countdown _nextAnimationTime. SetHead must
 * come before Initialize, which caches the head's shape count.
 */
#include "presentation/menu/AvatarAnimations.h"

#include "engine/loop/Time.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "presentation/hooks/MenuScreens.h"
#include "presentation/menu/MenuRandom.h"

#include <algorithm>
#include <cmath>

namespace {

bool Contains(const AvatarAnimations::ClipList& clips, const AvatarAnimations::Clip& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

} // namespace

void AvatarAnimations::Initialize(CharacterAssetsBundle* bundle, int32_t outfitIndex) {
    _breath = bundle ? bundle->Breath : nullptr;
    _currentCharacterBundle = engine::Ref<CharacterAssetsBundle>(bundle);
    _currentOutfitIndex = outfitIndex;
    if (bundle) {
        // The character's own breath is the fallback; an outfit's breath replaces it and also
        // joins the idles.
        if (Clip outfitBreath = bundle->GetOutfitBreatheOrNull(outfitIndex)) {
            _breath = outfitBreath;
            _idles.push_back(outfitBreath);
        }
    }
    if (PlayIdleAnimations) {
        if (_usePopupIdles)
            StartIdlePopupAnimations();
        else
            StartIdleAnimations();
    }
    // Counted once, so a later change of mesh or enabled state goes unnoticed until the next
    // Initialize. A missing, meshless or disabled head gives 0, which turns off
    // WriteHeadBlendShapes.
    engine::SkinnedMeshRenderer* head = _head.get();
    _blendshapeCount = head && head->sharedMesh() && head->enabled() ? head->sharedMesh()->blendShapeCount() : 0;
}

void AvatarAnimations::StartIdleAnimations() {
    ClearLoadedIdles();
    CharacterAssetsBundle* bundle = _currentCharacterBundle.get();
    if (!bundle) return;
    // The callback may outlive this component, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<AvatarAnimations> self(this);
    AssetBundleItems::RequestCharacterIdles(bundle->gameObject()->name() + "_idles", false,
                                            [self](CharacterIdlesBundle* idles) {
                                                if (AvatarAnimations* avatar = self.get()) avatar->OnIdlesBundle(idles);
                                            });
}

// Merges the shared idles, the outfit's idles and the breath, less what the current popup or
// screen excludes. With a null bundle the start clip and idles end up empty, and the routine plays
// breaths alone.
void AvatarAnimations::OnIdlesBundle(CharacterIdlesBundle* bundle) {
    // A regular start drops what an earlier arrival left.
    ClearLoadedIdles();
    if (bundle) {
        _idlesBundle = engine::Ref<CharacterIdlesBundle>(bundle);
        _startClip = bundle->StartClip;
        _idles = bundle->Idles;
        if (Clip outfitStart = bundle->GetOutfitStartClip(_currentOutfitIndex)) _startClip = outfitStart;
        for (const Clip& clip : bundle->GetOutfitIdles(_currentOutfitIndex))
            _idles.push_back(clip);
        if (_breath) _idles.push_back(_breath);
        // Exclusion follows the merge so that it reaches the outfit's clips too, and precedes the
        // setting of _useStartClip because it can clear _startClip.
        if (MenuScreens::GetCurrentPopupName() == kCelebrationPopup) Exclude(bundle->ExcludedCelebrationIdles);
        if (MenuScreens::GetTopScreenName() == std::optional<std::string>(kGameOverScreen))
            Exclude(bundle->ExcludedGameOverIdles);
    } else {
        _startClip = nullptr;
        _idles.clear();
    }
    Paused = false;
    // The routine ends when it finds this flag false at the top of its loop, so the flag is set
    // before Begin runs the first step.
    PlayIdleAnimations = true;
    _usePopupIdles = false;
    _useStartClip = _startClip != nullptr;
    AddClip(_startClip);
    for (const Clip& clip : _idles)
        AddClip(clip);
    // The loop above misses the breath when the bundle is null or the breath was excluded, yet the
    // routine still plays it between idles.
    AddClip(_breath);
    Begin(IdleRoutine());
}

void AvatarAnimations::Exclude(const ClipList& excluded) {
    std::erase_if(_idles, [&](const Clip& clip) { return Contains(excluded, clip); });
    if (_startClip && Contains(excluded, _startClip)) _startClip = nullptr;
}

void AvatarAnimations::StartIdlePopupAnimations() {
    Paused = false;
    PlayIdleAnimations = true;
    _usePopupIdles = true;
    _useStartClip = false;
    AddClip(_breath);
    for (const Clip& clip : IdlesPopup)
        AddClip(clip);
    Begin(IdleRoutine());
}

void AvatarAnimations::StartCustomAnimations(ClipList clips, bool useUnscaledTime) {
    Paused = false;
    PlayIdleAnimations = true;
    _usePopupIdles = false;
    _useStartClip = false;
    // The clips are registered before the list is moved into the routine, which keeps it for its
    // whole run.
    for (const Clip& clip : clips)
        AddClip(clip);
    Begin(InOrderRoutine(std::move(clips), useUnscaledTime));
}

// Advances to the first yield at once, so the first clip starts within the call and not at the
// next Update. A routine that ends there is swapped for an empty one, so hasRoutine reports false.
void AvatarAnimations::Begin(StepRoutine routine) {
    _animationRoutine = std::move(routine);
    if (!_animationRoutine.Advance()) _animationRoutine = StepRoutine();
}

void AvatarAnimations::StopIdleAnimations() {
    _animationRoutine = StepRoutine();
    PlayIdleAnimations = false;
    engine::Animation* target = _target.get();
    if (!target) return;
    for (const Clip& clip : _usePopupIdles ? IdlesPopup : _idles) {
        // The breath is one of the regular candidates but stays on the component.
        if (!clip || clip == _breath) continue;
        // Names are collected first because RemoveClip changes the set of states being walked.
        std::vector<std::string> names;
        for (const auto& state : target->states())
            if (state->clip() == clip) names.push_back(state->name());
        for (const std::string& name : names)
            target->RemoveClip(name);
    }
}

// Stops both clocks: the states freeze at speed 0, and Paused makes Update return early so that
// _nextAnimationTime does not run down.
void AvatarAnimations::PauseIdleAnimations() {
    Paused = true;
    if (engine::Animation* target = _target.get())
        for (const auto& state : target->states())
            state->SetSpeed(0);
}

void AvatarAnimations::ResumeIdleAnimations() {
    Paused = false;
    if (engine::Animation* target = _target.get())
        for (const auto& state : target->states())
            state->SetSpeed(1);
}

float AvatarAnimations::GetBlendShapeValue(int32_t index) const {
    const engine::Transform* bone = _blendshapeController.get();
    if (!bone) return 0.0f;
    const engine::Vector3& p = bone->localPosition();
    const engine::Quaternion& q = bone->localRotation();
    const engine::Vector3& s = bone->localScale();
    switch (index) {
    case 0:
        return p.x;
    case 1:
        return p.y;
    case 2:
        return p.z;
    case 3:
        return q.x;
    case 4:
        return q.y;
    case 5:
        return q.z;
    case 6:
        return s.x;
    case 7:
        return s.y;
    case 8:
        return s.z;
    default:
        return 0.0f;
    }
}

// The sign is dropped before the clamp: -0.4 gives 0.4, and 1.7 gives 1.
float AvatarAnimations::NormalizeBlendShape(float value) {
    return std::clamp(std::fabs(value), 0.0f, 1.0f);
}

engine::Animation* AvatarAnimations::FindAnimationInParent(engine::GameObject* object) {
    return object ? object->GetComponentInParent<engine::Animation>(true) : nullptr;
}

void AvatarAnimations::Update() {
    if (!PlayIdleAnimations || !_animationRoutine.valid() || Paused) return;
    if (!_animationRoutine.Advance()) _animationRoutine = StepRoutine();
    WriteHeadBlendShapes();
}

void AvatarAnimations::WriteHeadBlendShapes() {
    engine::SkinnedMeshRenderer* head = _head.get();
    if (_blendshapeCount <= 1 || !head) return;
    // Shape 0 is left to AvatarEyeAnimation, which moves the lids with it. With a count of 4,
    // shapes 1 to 3 are written; a bone y position of 0.3 puts shape 1 at weight 30.
    static constexpr int32_t kSource[] = {1, 2, 3, 4, 5}; // pose components for shapes 1 to 5
    for (int32_t shape = 1; shape <= 5 && shape < _blendshapeCount; ++shape)
        head->SetBlendShapeWeight(shape, NormalizeBlendShape(GetBlendShapeValue(kSource[shape - 1])) * 100.0f);
}

void AvatarAnimations::OnDestroy() {
    ClearLoadedIdles();
}

// The clips leave the target while _startClip and _idles still name them; then the lists are
// emptied and the bundle's object is destroyed. Without a loaded bundle nothing happens, which
// keeps an outfit breath that Initialize put in _idles.
void AvatarAnimations::ClearLoadedIdles() {
    CharacterIdlesBundle* bundle = _idlesBundle.get();
    if (!bundle) return;
    if (engine::Animation* target = _target.get()) {
        if (_startClip && target->GetState(_startClip->name())) target->RemoveClip(_startClip->name());
        for (const Clip& clip : _idles)
            if (clip && target->GetState(clip->name()) && clip != _breath) target->RemoveClip(clip->name());
    }
    _startClip = nullptr;
    _idles.clear();
    engine::Destroy(bundle->gameObject());
    _idlesBundle = nullptr;
}

void AvatarAnimations::AddClip(const Clip& clip) {
    if (engine::Animation* target = _target.get(); target && clip) target->AddClip(clip, clip->name());
}

void AvatarAnimations::PlayClip(const Clip& clip) {
    if (engine::Animation* target = _target.get(); target && clip) target->Play(clip->name());
}

void AvatarAnimations::StopAll() {
    if (engine::Animation* target = _target.get()) target->Stop();
}

StepRoutine AvatarAnimations::IdleRoutine() {
    Clip selected;
    StopAll();
    if (_useStartClip && _startClip) {
        PlayClip(_startClip);
        // A start clip done within its first step hands over in that step; the idle's
        // own wait still takes a step, so nothing spins.
        for (;;) {
            engine::Animation* target = _target.get();
            engine::AnimationState* state = target ? target->GetState(_startClip->name()) : nullptr;
            // Hands over when the next step would reach the end: at length 1.0, time 0.98 and a
            // delta of 0.03, the sum 1.01 ends the wait.
            if (!state || !state->enabled() || state->time() + engine::Time::deltaTime() >= state->length()) break;
            co_yield StepRoutine::Next{};
        }
    }
    _useStartClip = false;
    for (;;) {
        if (!PlayIdleAnimations) co_return;
        const ClipList& pool = _usePopupIdles ? IdlesPopup : _idles;
        ClipList candidates;
        // Leaving out the last clip avoids a repeat. With a single clip the candidates run empty,
        // selected keeps its value and that clip plays again.
        for (const Clip& clip : pool)
            if (clip && clip != selected) candidates.push_back(clip);
        if (!candidates.empty())
            selected = candidates[static_cast<size_t>(MenuRandom::Range(0, static_cast<int32_t>(candidates.size())))];
        bool waited = false;
        if (selected) {
            PlayClip(selected);
            _nextAnimationTime = selected->length();
            // At least one step, so a clip of no length cannot spin.
            do {
                // The starting frame counts too: a length of 0.05 at 0.02 per step goes 0.03,
                // 0.01, -0.01, which makes three yields.
                _nextAnimationTime -= engine::Time::deltaTime();
                co_yield StepRoutine::Next{};
            } while (_nextAnimationTime > 0);
            waited = true;
        }
        if (!_usePopupIdles) {
            // The upper bound is exclusive, so 2 and 3 give two breaths each round.
            const int32_t breaths = MenuRandom::Range(MinIdleTimes, MaxIdleTimes);
            for (int32_t i = 0; i < breaths && _breath; ++i) {
                PlayClip(_breath);
                _nextAnimationTime = _breath->length();
                do {
                    _nextAnimationTime -= engine::Time::deltaTime();
                    co_yield StepRoutine::Next{};
                } while (_nextAnimationTime > 0);
                waited = true;
            }
        }
        // With neither an idle nor a breath to wait for, this yield keeps the loop from running
        // forever within one step.
        if (!waited) co_yield StepRoutine::Next{};
    }
}

StepRoutine AvatarAnimations::InOrderRoutine(ClipList clips, bool useUnscaledTime) {
    size_t index = 0;
    StopAll();
    for (;;) {
        if (!PlayIdleAnimations) co_return;
        // Skip empty entries, at most one lap per step.
        size_t skipped = 0;
        // An empty list skips this loop, so clips[0] is not read and nothing is divided by zero.
        // For {null, A} the index moves to 1 after one skip.
        while (skipped < clips.size() && !clips[index]) {
            StopAll();
            index = (index + 1) % clips.size();
            ++skipped;
        }
        if (skipped == clips.size()) {
            co_yield StepRoutine::Next{};
            continue;
        }
        const Clip selected = clips[index];
        PlayClip(selected);
        _nextAnimationTime = selected->length();
        do {
            // Chosen anew on each step, since the time scale may drop to 0 halfway through a clip.
            // The state's time is then set by hand and sampled: with length 2 and 1.5 left, the
            // pose at 0.5 is shown.
            if (engine::Time::timeScale() <= 0 || useUnscaledTime) {
                _nextAnimationTime -= engine::Time::unscaledDeltaTime();
                if (engine::Animation* target = _target.get()) {
                    if (engine::AnimationState* state = target->GetState(selected->name()))
                        state->SetTime(selected->length() - _nextAnimationTime);
                    target->Sample();
                }
            } else {
                _nextAnimationTime -= engine::Time::deltaTime();
            }
            co_yield StepRoutine::Next{};
        } while (_nextAnimationTime > 0);
        StopAll();
        index = (index + 1) % clips.size();
    }
}
