/*
 * Keeps what the scene view looks at and from which angle, and works out a pivot and a rotation
 * from that. The two ShowNext methods step the target and zoom choices through their cycles while
 * the manager is enabled. The two getters read the current choices whether it is enabled or not.
 */
#include "devtools/settings/SceneViewWindowManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/character/Character.h"

#include <initializer_list>
#include <vector>

namespace DevTools {

namespace {

// The choice after the last one shown, round to the first; an empty list of choices is
// filled with `defaults` first.
template <typename T>
T NextChoice(std::vector<T>& choices, int32_t& index, std::initializer_list<T> defaults) {
    if (choices.empty()) choices = defaults;
    // The index starts at 0, so with two defaults the first call gives entry 1 (WorldOrigin or
    // Chase) and the second wraps from 2 back to entry 0.
    if (++index >= static_cast<int32_t>(choices.size())) index = 0;
    return choices[static_cast<size_t>(index)];
}

} // namespace

::Character* SceneViewWindowManager::character() const {
    return _character.get();
}

void SceneViewWindowManager::SetCharacter(::Character* value) {
    _character = value;
}

void SceneViewWindowManager::ShowNextSceneViewCameraTargetType() {
    if (!_isEnabled) return;
    // The index decides the next choice, not the current type: a type set through the setter
    // leaves the index where it was.
    _sceneViewCameraTargetType =
        NextChoice(_sceneViewCameraTargetTypes, _sceneViewCameraTargetTypesIndex,
                   {SceneViewCameraTargetType::Character, SceneViewCameraTargetType::WorldOrigin});
}

void SceneViewWindowManager::ShowNextSceneViewZoomType() {
    if (!_isEnabled) return;
    _sceneViewCameraZoomType = NextChoice(_sceneViewCameraZoomTypes, _sceneViewCameraZoomTypesIndex,
                                          {SceneViewCameraZoomType::Default, SceneViewCameraZoomType::Chase});
}

engine::Vector3 SceneViewWindowManager::GetSceneViewPivot() const {
    // With no character held, the Character target gives the world origin too.
    if (_sceneViewCameraTargetType == SceneViewCameraTargetType::Character)
        if (const ::Character* target = _character.get()) return target->transform()->position();
    return {0.0f, 0.0f, 0.0f};
}

engine::Quaternion SceneViewWindowManager::GetSceneViewRotation() const {
    if (_sceneViewCameraZoomType == SceneViewCameraZoomType::Default) return {0.4f, -0.3f, 0.2f, 0.81f};
    return {0.05f, 0.0f, 0.0f, 0.05f};
}

void SceneViewWindowManager::SubclassInitialize() {
    using VARNOK::Common::Utilities::HierarchyPathType;
    using VARNOK::Common::Utilities::HierarchyUtility;
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::DynamicManagers, false);
}

} // namespace DevTools
