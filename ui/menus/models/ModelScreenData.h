#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "progression/records/Characters.h"

#include <cstdint>

class CharacterModel;

// The cached model of one model screen: the model object, its character model, the
// camera that shows it and the character and outfit it was last given.
namespace Menus {

class ModelScreenData {
public:
    ModelScreenData(engine::GameObject* modelGo, engine::Camera* camera, Characters::CharacterId characterId,
                    int32_t themeVersion);

    engine::Transform* modelTranform() const { return _modelTranform.get(); }
    engine::GameObject* modelGo() const { return _modelGo.get(); }
    engine::Ref<CharacterModel> characterModel;
    engine::Ref<engine::Camera> camera;
    Characters::CharacterId characterId;
    int32_t themeVersion;

    engine::Transform* cameraTransform() const;
    // The camera object's layer; 0 without a camera.
    int32_t cameraLayer() const;
    bool isModelActive() const;
    bool isCameraActive() const;

    void Activate();
    void Deactivate();
    void UpdateCharacterDataIfNeeded(Characters::CharacterId charId, int32_t currentlySelectedThemeVersion);

private:
    engine::Ref<engine::Transform> _modelTranform;
    engine::Ref<engine::GameObject> _modelGo;
};

} // namespace Menus
