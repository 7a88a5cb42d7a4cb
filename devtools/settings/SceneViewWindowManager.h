#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <vector>

class Character;

// Where the editor's scene view looks during a run: at the character or the world
// origin, from the default angle or a chase angle. On a device there is no scene
// view: the manager keeps its state and draws nothing.
namespace DevTools {

enum class SceneViewCameraTargetType : int32_t { Character = 0, WorldOrigin = 1 };
enum class SceneViewCameraZoomType : int32_t { Default = 0, Chase = 1 };

class SceneViewWindowManager : public VARNOK::Components::Utilities::SingletonBehaviour<SceneViewWindowManager> {
public:
    ::Character* character() const;
    void SetCharacter(::Character* value);
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value) { _isEnabled = value; }
    SceneViewCameraTargetType sceneViewCameraTargetType() const { return _sceneViewCameraTargetType; }
    void SetSceneViewCameraTargetType(SceneViewCameraTargetType value) { _sceneViewCameraTargetType = value; }
    SceneViewCameraZoomType sceneViewCameraZoomType() const { return _sceneViewCameraZoomType; }
    void SetSceneViewCameraZoomType(SceneViewCameraZoomType value) { _sceneViewCameraZoomType = value; }

    // Each step to the next entry of its cycle, wrapping; only while enabled.
    void ShowNextSceneViewCameraTargetType();
    void ShowNextSceneViewZoomType();
    engine::Vector3 GetSceneViewPivot() const;
    // As the editor takes them: not normalised.
    engine::Quaternion GetSceneViewRotation() const;
    bool HasSceneView() const { return false; }
    void RepaintSceneView() {}
    void UpdatePropertiesOnSceneView() {}

    void SubclassInitialize() override;

private:
    engine::Ref<::Character> _character;
    bool _isEnabled = false;
    SceneViewCameraTargetType _sceneViewCameraTargetType = SceneViewCameraTargetType::Character;
    SceneViewCameraZoomType _sceneViewCameraZoomType = SceneViewCameraZoomType::Default;
    std::vector<SceneViewCameraTargetType> _sceneViewCameraTargetTypes;
    std::vector<SceneViewCameraZoomType> _sceneViewCameraZoomTypes;
    int32_t _sceneViewCameraTargetTypesIndex = 0;
    int32_t _sceneViewCameraZoomTypesIndex = 0;
};

} // namespace DevTools
