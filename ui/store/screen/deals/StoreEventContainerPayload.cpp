/*
 * Decides whether a deal may be shown now and turns its models into objects for the preview
 * texture. The start date and the time left come from the character or the board, as useCharacter
 * says, and IsShowable joins them with the enabled flag. Both model types go through PlacedObject,
 * which asks the model itself for its prefab.
 */
#include "ui/store/screen/deals/StoreEventContainerPayload.h"

#include "engine/resources/Resources.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/PreviewClips.h"

namespace {

template <class Model>
Menus::RenderTextureObject PlacedObject(const Model& model, bool isWideContainer) {
    Menus::RenderTextureObject object;
    // A model without wide settings keeps its normal placement in a wide cell too. Position,
    // rotation and scale switch together, so the two sets do not mix.
    const bool secondary = model.useWideCellSettings && isWideContainer;
    object.position = secondary ? model.secondaryPosition : model.position;
    object.rotation = secondary ? model.secondaryRotation : model.rotation;
    object.scale = secondary ? model.secondaryScale : model.scale;
    engine::GameObject* prefab = model.GetPrefab();
    object.prefab = engine::Ref<engine::GameObject>(prefab);
    // The prefab can be null here, for a board without a record or when there is no model
    // controller, and is passed on as it is.
    object.animationClip = UI::Store::PreviewClip(prefab, model.animationClip);
    return object;
}

} // namespace

engine::GameObject* EventModelCharacter::GetPrefab() const {
    const Menus::UIModelController* models = Menus::UIModelController::Instance();
    // The same prefab serves every character; charID plays no part in the choice.
    return models ? models->ModelPrefab.get() : nullptr;
}

Menus::RenderTextureObject EventModelCharacter::GetRenderTextureObject(bool isWideContainer) const {
    return PlacedObject(*this, isWideContainer);
}

engine::GameObject* EventModelBoard::GetPrefab() const {
    const auto& boards = Info::Boards::boardData();
    auto found = boards.find(boardID);
    if (found == boards.end()) return nullptr;
    return engine::Resources::LoadTemplate("Prefabs/HoverboardAssets/" + found->second.boardModelName);
}

Menus::RenderTextureObject EventModelBoard::GetRenderTextureObject(bool isWideContainer) const {
    return PlacedObject(*this, isWideContainer);
}

void StoreEventContainerPayload::RegisterType() {
    engine::ScriptableObject::RegisterType<StoreEventContainerPayload>(kTypeName);
}

DateTime StoreEventContainerPayload::startTime() const {
    if (useCharacter) return CharacterManager::CharacterStartAvailabilityDate(character.charID);
    return Data::Managers::BoardManager::BoardStartAvailabilityDate(board.boardID);
}

TimeSpan StoreEventContainerPayload::timeLeft() const {
    if (useCharacter) return CharacterManager::CharacterExpirationTimespan(character.charID);
    return Data::Managers::BoardManager::BoardExpirationTimespan(board.boardID);
}

bool StoreEventContainerPayload::IsShowable() const {
    // The start is included and the end is not: a deal that starts this instant shows, one with
    // zero time left does not. ShowDealTimeLeft asks for its rebuild at that same zero.
    return enabled && startTime() <= Tessal::CDateTime::Now() && timeLeft() > TimeSpan();
}
