/*
 * Shows a set's progress as dots, whose sprite names are the record of how many are done, and
 * plays a scale bounce with a white flash on a dot or a reward icon. Bounces run through
 * BounceObject, which lists its flash in cachedBlinks. SetMissionSetProgress empties that list,
 * and a running bounce that no longer finds its flash there stops, so a reset cancels running
 * bounces and their callbacks do not run.
 */
#include "ui/rewards/challenges/missions/MissionSetProgress.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "progression/missions/MissionsManager.h"
#include "ui/framework/helpers/TemplateParts.h"

#include <algorithm>

namespace {

using engine::ui::Sprite;
using Tessal::Common::Utility::Easings;

} // namespace

ENGINE_REMAP_REFERENCES(MissionSetProgress, engine::Behaviour)

engine::GameObject* MissionSetProgress::CreateTemplate() {
    using uitemplate::WidgetPart;
    engine::GameObject* root = engine::GameObject::CreateAsset("MissionSetProgress");
    auto* progress = root->AddComponent<MissionSetProgress>();
    for (int i = 0; i < 3; ++i) {
        // The dots stand at x -45, -15 and 15. The two reward icons share x 50, as the star is
        // hidden when the box is shown.
        Sprite* dot = WidgetPart<Sprite>(*root, "Dot" + std::to_string(i), 20, 20, 3,
                                         {-45.0f + 30.0f * static_cast<float>(i), 0.0f, 0.0f});
        dot->SetSpriteName(INACTIVE_DOT);
        progress->_fillSprites.push_back(dot);
    }
    progress->_starIcon = WidgetPart<Sprite>(*root, "Star", 36, 36, 3, {50.0f, 0.0f, 0.0f})->gameObject();
    progress->_mysteryBoxIcon = WidgetPart<Sprite>(*root, "MysteryBox", 36, 36, 3, {50.0f, 0.0f, 0.0f})->gameObject();
    progress->_mysteryBoxIcon->SetActive(false);
    // Up by a quarter and back.
    progress->_progressCellScaleEffect =
        engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.25f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    return root;
}

void MissionSetProgress::SetMissionSetProgress(int progress) {
    for (const engine::Ref<engine::GameObject>& blink : _found.cachedBlinks)
        if (engine::GameObject* b = blink.get()) engine::Destroy(b);
    _found.cachedBlinks.clear();
    for (size_t i = 0; i < _fillSprites.size(); ++i) {
        Sprite* dot = _fillSprites[i].get();
        if (!dot) continue;
        dot->SetSpriteName(static_cast<int>(i) < progress ? ACTIVE_DOT : INACTIVE_DOT);
        // A cancelled bounce returns without restoring the scale, so a dot caught at 1.2, for
        // example, is put back to rest here.
        dot->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

int MissionSetProgress::CompletedDots() const {
    return static_cast<int>(std::count_if(_fillSprites.begin(), _fillSprites.end(), [](const engine::Ref<Sprite>& d) {
        return d.get() && d->spriteName() == ACTIVE_DOT;
    }));
}

void MissionSetProgress::BounceNextProgressDot(std::function<void()> callback) {
    // Dots fill from the left, so the number done is also the index of the first empty one: with
    // two done, index 2 is the third dot. Its sprite changes before the bounce starts, so a second
    // call right after takes the following dot.
    const int i = CompletedDots();
    if (i < 0 || i >= static_cast<int>(_fillSprites.size())) return;
    Sprite* dot = _fillSprites[static_cast<size_t>(i)].get();
    if (!dot) return;
    dot->SetSpriteName(ACTIVE_DOT);
    StartCoroutine(BounceObject(dot, _bounceEffectDuration, std::move(callback)));
}

void MissionSetProgress::BounceReward() {
    for (const engine::Ref<engine::GameObject>* icon : {&_mysteryBoxIcon, &_starIcon})
        if (engine::GameObject* o = icon->get())
            if (Sprite* sprite = o->GetComponent<Sprite>())
                StartCoroutine(BounceObject(sprite, _bounceEffectDuration, nullptr));
}

void MissionSetProgress::ShowSetProgress(int progress, bool animateBox) {
    // The reset goes first, since it would cancel a box bounce whose flash is already listed.
    SetMissionSetProgress(progress);
    if (MissionsManager::Instance().currentMissionSet() >= MissionsManager::GetNumberOfBasicMission())
        ChangeToMysteryBoxReward(animateBox);
}

void MissionSetProgress::ChangeToMysteryBoxReward(bool animate) {
    // The star goes even when there is no box to replace it, and nothing in this class turns it on
    // again.
    if (engine::GameObject* star = _starIcon.get()) star->SetActive(false);
    engine::GameObject* box = _mysteryBoxIcon.get();
    if (!box) return;
    box->SetActive(true);
    if (Sprite* sprite = box->GetComponent<Sprite>(); sprite && animate)
        StartCoroutine(BounceObject(sprite, _bounceEffectDuration, nullptr));
}

// The flash shows only between a tenth and a fifth of the bounce, both ends excluded: for a
// duration of 0.5 that is between 0.05 and 0.1 seconds. Outside that window the alpha is 0.
float MissionSetProgress::FlashAlpha(float t, float duration) {
    const float from = duration / 10.0f;
    const float to = duration / 5.0f;
    if (t > from && t < to) return Easings::BackEaseOut(t / from);
    return 0.0f;
}

engine::Routine MissionSetProgress::BounceObject(engine::Ref<Sprite> sprite, float duration,
                                                 std::function<void()> callWhenFinished) {
    Sprite* original = sprite.get();
    if (!original) co_return;
    // The flash is a copy of the sprite made as its child, so it grows with the bounce while its
    // own scale stays 1. The copy would keep the original's local position, such as x -45 for the
    // first dot, and sit off to the side without the reset below.
    engine::GameObject* flashObject = engine::Instantiate(original->gameObject(), original->transform());
    flashObject->transform()->SetLocalPosition({});
    flashObject->transform()->SetLocalRotation(engine::Quaternion::identity());
    flashObject->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Ref<Sprite> flash = flashObject->GetComponent<Sprite>();
    flash->SetDepth(original->depth() + 1);
    flash->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    engine::Ref<engine::GameObject> flashRef(flashObject);
    _found.cachedBlinks.push_back(flashRef);
    float t = 0.0f;
    while (t <= duration) {
        // A reset took the flash: the dot is at rest again and no one waits for this bounce.
        if (std::find(_found.cachedBlinks.begin(), _found.cachedBlinks.end(), flashRef) == _found.cachedBlinks.end())
            co_return;
        t += engine::Time::unscaledDeltaTime();
        // A duration of 0 still enters the loop, because 0 <= 0, and then takes the curve's end
        // value instead of dividing by zero.
        const float e = _progressCellScaleEffect.Evaluate(duration > 0.0f ? t / duration : 1.0f);
        if (Sprite* f = flash.get()) f->SetAlpha(FlashAlpha(t, duration));
        if (Sprite* s = sprite.get()) s->transform()->SetLocalScale({e, e, e});
        co_yield {};
    }
    _found.cachedBlinks.erase(std::remove(_found.cachedBlinks.begin(), _found.cachedBlinks.end(), flashRef),
                              _found.cachedBlinks.end());
    if (engine::GameObject* f = flashRef.get()) engine::Destroy(f);
    // The last step rarely lands exactly on the curve's end, so the scale is set to 1 here. The
    // callback comes last and finds the bounce settled and its flash off the list.
    if (Sprite* s = sprite.get()) s->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (callWhenFinished) callWhenFinished();
}
