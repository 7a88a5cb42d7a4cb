#include "ui/menus/popups/CharacterPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterModel.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/models/UIModelController.h"

#include <string>

using Menus::UIModelController;

void CharacterPopup::SetCharacter(Characters::CharacterId characterId, std::optional<engine::Vector2> offset,
                                  float scale, int32_t outfitIndex) {
    UIModelController* models = UIModelController::Instance();
    if (!models) return;
    models->ShowMenuModel(characterId, outfitIndex, ModelScreen::TutorialPopup);
    CharacterModel* model = models->GetActiveCharacterModel(ModelScreen::TutorialPopup);
    if (model && !_characterModel) {
        // Placed once; a model that exists keeps its place.
        _characterModel = model->gameObject();
        const engine::Vector2 place = offset.value_or(kDefaultOffset);
        engine::Transform* t = model->transform();
        t->SetLocalPosition({place.x, place.y, 50.0f});
        t->SetLocalScale({scale, scale, scale});
        t->SetLocalEulerAngles({50.0f, 200.0f, 0.0f});
    }
    _characterHidden = true;
    ShowCharacter();
}

void CharacterPopup::ShowCharacter() {
    if (!_characterHidden) return;
    if (UIModelController* models = UIModelController::Instance())
        models->ActivateModelScreen(ModelScreen::TutorialPopup, true);
    if (engine::GameObject* model = _characterModel.get()) model->SetActive(true);
    _characterHidden = false;
}

void CharacterPopup::HideCharacter() {
    if (UIModelController* models = UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::TutorialPopup, true);
    if (engine::GameObject* model = _characterModel.get()) model->SetActive(false);
    _characterHidden = true;
}

void CharacterPopup::OnDisable() {
    if (engine::GameObject* model = _characterModel.get()) model->SetActive(false);
}

void CharacterPopup::LogPopupResult(std::string_view analyticsName, std::string_view result) {
    Flurry::LogEventWithAParameter(std::string(Flurry::EVENT_POPUP_SCREEN) + std::string(analyticsName), "Result",
                                   result);
}

void CharacterPopup::CloseThisPopup() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(screenName);
}
