/*
 * Puts one 3D character model beside a popup's text and keeps it for later showings. SetCharacter
 * makes the model on first use, shows it through ShowCharacter and then changes the figure it
 * wears. HideCharacter switches off both the model and the shared tutorial-popup model screen,
 * while OnDisable switches off the model alone. The model reference and the hidden flag in _shown
 * tie these calls together, since ShowCharacter does nothing unless the flag is set.
 */
#include "ui/menus/popups/CharacterPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "presentation/character/CharacterModel.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/models/UIModelController.h"

#include <string>

using Menus::UIModelController;

namespace {

engine::GameObject* TutorialAnchor() {
    UIModelController* models = UIModelController::Instance();
    return models ? models->GetAnchor(ModelScreen::TutorialPopup) : nullptr;
}

// After a frame, so a model just switched on has settled before it moves.
engine::Routine IdleNextFrame(engine::Ref<engine::GameObject> model) {
    co_yield {};
    // The model may have gone during the yielded frame, so the reference is resolved only now.
    if (engine::GameObject* object = model.get())
        if (auto* character = object->GetComponent<CharacterModel>()) character->StartIdlePopupAnimations();
}

} // namespace

// The popup's own model under the shared tutorial-popup anchor: the controller
// neither caches it nor counts it as the character the menu shows.
void CharacterPopup::SetCharacter(Characters::CharacterId characterId, std::optional<engine::Vector2> offset,
                                  float scale, int32_t outfitIndex) {
    UIModelController* models = UIModelController::Instance();
    if (!models) return;
    // Offset and scale count only here, when the model is made. A later call with other values
    // keeps the first placement.
    if (!_shown._characterModel) {
        engine::GameObject* anchor = TutorialAnchor();
        const engine::GameObject* prefab = models->ModelPrefab.get();
        if (!anchor || !prefab) return;
        const engine::Vector2 place = offset.value_or(kDefaultOffset);
        models->ActivateModelScreen(ModelScreen::TutorialPopup, true);
        engine::GameObject* model = engine::Instantiate(prefab, anchor->transform());
        // The whole copy goes on the anchor's layer, children included, so that the camera drawing
        // the anchor draws the character too.
        Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(model, anchor->layer());
        engine::Transform* t = model->transform();
        t->SetLocalPosition({place.x, place.y, 50.0f});
        t->SetLocalScale({scale, scale, scale});
        t->SetLocalEulerAngles({50.0f, 200.0f, 0.0f});
        if (auto* character = model->GetComponent<CharacterModel>()) character->HideBlobShadow();
        _shown._characterModel = model;
    }
    // Forced: a popup closed without hiding its character (its object switched off
    // took the model with it) must still bring it back.
    _shown._characterHidden = true;
    ShowCharacter();
    engine::GameObject* model = _shown._characterModel.get();
    auto* character = model ? model->GetComponent<CharacterModel>() : nullptr;
    if (!character) return;
    const auto& catalogue = Characters::characterData();
    const auto record = catalogue.find(characterId);
    // An id the catalogue lacks leaves the model shown with the figure it already had.
    if (record == catalogue.end()) return;
    character->ChangeCharacterModel(record->second.modelName, outfitIndex, false, true);
    character->HideAllPowerups();
    character->StartIdlePopupAnimations();
}

void CharacterPopup::ShowCharacter() {
    if (!_shown._characterHidden) return;
    if (UIModelController* models = UIModelController::Instance())
        models->ActivateModelScreen(ModelScreen::TutorialPopup, true);
    if (engine::GameObject* model = _shown._characterModel.get()) {
        model->SetActive(true);
        // The delayed idle start needs an active popup to run its coroutine. With the popup
        // switched off, the model is still shown but this start is skipped.
        if (gameObject()->activeInHierarchy()) StartCoroutine(IdleNextFrame(engine::Ref<engine::GameObject>(model)));
    }
    _shown._characterHidden = false;
}

void CharacterPopup::HideCharacter() {
    if (UIModelController* models = UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::TutorialPopup, true);
    if (engine::GameObject* model = _shown._characterModel.get()) model->SetActive(false);
    _shown._characterHidden = true;
}
// The model hangs under the shared anchor and not under the popup, so switching the popup's object
// off would leave it standing without this.
void CharacterPopup::OnDisable() {
    if (engine::GameObject* model = _shown._characterModel.get()) model->SetActive(false);
}

void CharacterPopup::LogPopupResult(std::string_view analyticsName, std::string_view result) {
    Flurry::LogEventWithAParameter(std::string(Flurry::EVENT_POPUP_SCREEN) + std::string(analyticsName), "Result",
                                   result);
}

void CharacterPopup::CloseThisPopup() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(screenName);
}
