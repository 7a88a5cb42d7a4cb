/*
 * Shows the badge of owned double coins and keeps its star playing in a coroutine. Update starts
 * that loop and keeps its handle in _starRoutine; StopStar and StopRoutine end it through the same
 * handle. The coroutine gets its own copies of the references, so it does not read the badge
 * object between its waits.
 */
#include "ui/ingame/gameover/GameOverDoubleCoinsBadge.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/helpers/RefParts.h"

namespace {

// After a second the star shows and plays its animations; every 5 s again.
engine::Routine PlayDoubleCoinStarAnimations(engine::Ref<engine::GameObject> star,
                                             std::vector<engine::Ref<engine::Animation>> elements) {
    // The loop has no exit of its own and runs until its handle is stopped. The animations play at
    // 1 s, 6 s, 11 s and so on.
    while (true) {
        co_yield engine::WaitForSeconds{1.0f};
        if (engine::GameObject* object = star.get()) object->SetActive(true);
        for (const engine::Ref<engine::Animation>& element : elements)
            if (engine::Animation* animation = element.get()) animation->Play();
        co_yield engine::WaitForSeconds{4.0f};
    }
}

using refparts::SetActive;

} // namespace

void GameOverDoubleCoinsBadge::Update() {
    const bool owned = UserSave::hasDoubleCoinsUpgrade();
    SetActive(_looks.badge, owned);
    if (!owned) return;
    // The earlier loop goes first, as two at once would play the same animations out of step.
    Tessal::Common::Utility::CoroutineUtil::StopCoroutine(_starRoutine);
    _starRoutine = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
        PlayDoubleCoinStarAnimations(_looks.star, _looks.starElements));
}

void GameOverDoubleCoinsBadge::StopStar() {
    if (!UserSave::hasDoubleCoinsUpgrade()) return;
    for (const engine::Ref<engine::Animation>& element : _looks.starElements)
        if (engine::Animation* animation = element.get()) animation->Stop();
    SetActive(_looks.star, false);
    StopRoutine();
}

void GameOverDoubleCoinsBadge::StopRoutine() {
    Tessal::Common::Utility::CoroutineUtil::StopCoroutine(_starRoutine);
    _starRoutine = {};
}

bool GameOverDoubleCoinsBadge::starRunning() const {
    return _starRoutine && engine::Routines::IsRunning(_starRoutine);
}
