#include "devtools/settings/SceneViewWindowManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/character/Character.h"

namespace DevTools {

::Character* SceneViewWindowManager::character() const {
    return _character.get();
}

void SceneViewWindowManager::SetCharacter(::Character* value) {
    _character = value;
}

void SceneViewWindowManager::ShowNextSceneViewCameraTargetType() {
    if (!_isEnabled) return;
    if (_sceneViewCameraTargetTypes.empty())
        _sceneViewCameraTargetTypes = {SceneViewCameraTargetType::Character, SceneViewCameraTargetType::WorldOrigin};
    if (++_sceneViewCameraTargetTypesIndex >= static_cast<int32_t>(_sceneViewCameraTargetTypes.size()))
        _sceneViewCameraTargetTypesIndex = 0;
    _sceneViewCameraTargetType = _sceneViewCameraTargetTypes[static_cast<size_t>(_sceneViewCameraTargetTypesIndex)];
}

void SceneViewWindowManager::ShowNextSceneViewZoomType() {
    if (!_isEnabled) return;
    if (_sceneViewCameraZoomTypes.empty())
        _sceneViewCameraZoomTypes = {SceneViewCameraZoomType::Default, SceneViewCameraZoomType::Chase};
    if (++_sceneViewCameraZoomTypesIndex >= static_cast<int32_t>(_sceneViewCameraZoomTypes.size()))
        _sceneViewCameraZoomTypesIndex = 0;
    _sceneViewCameraZoomType = _sceneViewCameraZoomTypes[static_cast<size_t>(_sceneViewCameraZoomTypesIndex)];
}

engine::Vector3 SceneViewWindowManager::GetSceneViewPivot() const {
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
