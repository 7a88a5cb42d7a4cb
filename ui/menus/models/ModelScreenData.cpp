/*
 * Holds references to a model screen's model and camera and switches the model on or off through
 * them. The references are resolved on each call and an empty one is handled, so queries answer
 * null, 0 or false and switching does nothing. The character and outfit are plain records kept
 * beside them.
 */
#include "ui/menus/models/ModelScreenData.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterModel.h"

namespace Menus {

ModelScreenData::ModelScreenData(engine::GameObject* modelGo, engine::Camera* cam, Characters::CharacterId charId,
                                 int32_t theme)
    : camera(cam), characterId(charId), themeVersion(theme), _modelTranform(modelGo ? modelGo->transform() : nullptr),
      _modelGo(modelGo) {
    // A null modelGo, or one with no CharacterModel, leaves characterModel empty; Activate and
    // Deactivate then work on the object itself.
    if (modelGo) characterModel = engine::Ref<CharacterModel>(modelGo->GetComponent<CharacterModel>());
}

engine::Transform* ModelScreenData::cameraTransform() const {
    engine::Camera* c = camera.get();
    return c ? c->transform() : nullptr;
}

int32_t ModelScreenData::cameraLayer() const {
    engine::Camera* c = camera.get();
    return c ? c->gameObject()->layer() : 0;
}

bool ModelScreenData::isModelActive() const {
    engine::GameObject* go = _modelGo.get();
    return go && go->activeSelf();
}

bool ModelScreenData::isCameraActive() const {
    engine::Camera* c = camera.get();
    return c && c->gameObject()->activeSelf();
}

void ModelScreenData::Activate() {
    if (CharacterModel* model = characterModel.get())
        model->gameObject()->SetActive(true);
    else if (engine::GameObject* go = _modelGo.get())
        go->SetActive(true);
}

void ModelScreenData::Deactivate() {
    if (CharacterModel* model = characterModel.get())
        model->gameObject()->SetActive(false);
    else if (engine::GameObject* go = _modelGo.get())
        go->SetActive(false);
}

// Both values are overwritten without comparing them first; the model object isn't touched here.
void ModelScreenData::UpdateCharacterDataIfNeeded(Characters::CharacterId charId, int32_t theme) {
    characterId = charId;
    themeVersion = theme;
}

} // namespace Menus
