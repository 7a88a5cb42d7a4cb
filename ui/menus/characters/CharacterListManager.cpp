/*
 * Loads, shows and unloads the character models of a scrolling list, nearest the centre first. A
 * CharacterModelRequest waits for its bundles, has the preview factory build the model and hands
 * it to OnModelLoaded, which puts it in its slot; a synchronous request starts building inside its
 * constructor. LoadAInitialModels fills the slots around the centre that way, then
 * UpdateSlotsState queues, re-ranks or drops the others as the centre moves. A slot's finished or
 * cancelled request is set aside in _retired and destroyed at the next UpdateSlotsState, because
 * it may still be running when the slot lets go of it.
 */
#include "ui/menus/characters/CharacterListManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace UI::Screens::CharacterScreenInternal {

namespace {

std::string NameOf(Characters::CharacterId id) {
    return boost::describe::enum_to_string(id, "?");
}

int32_t Distance(int32_t index, int32_t center) {
    return std::abs(index - center);
}

} // namespace

// ---- model request

CharacterModelRequest::CharacterModelRequest(Characters::CharacterId charId, int32_t theme, int32_t scrollIndex,
                                             CharacterListManager* listManager, bool synchronous)
    : _listManager(listManager), _characterId(charId), _theme(theme), _scrollIndex(scrollIndex),
      _synchronous(synchronous) {
    if (_synchronous) {
        OnCharacterBundlesLoaded();
        return;
    }
    // Set before the call: if the queue answers at once, OnBundlesLoaded clears the flag and it
    // stays cleared.
    _enqueued = true;
    AssetBundleManager::Instance().EnqueueAsyncCharacterBundleRequest(this);
}

CharacterModelRequest::~CharacterModelRequest() {
    // Makes the owner ticket of a build still under way stale, so its callback discards the model
    // and does not touch this object.
    ++*_generation;
    if (_enqueued && _state == RequestState::RequestingBundles && AssetBundleManager::HasInstance())
        AssetBundleManager::Instance().RemoveAsyncCharacterBundleRequest(this);
}

void CharacterModelRequest::CancelRequest() {
    // Read before the state is overwritten, since only a request still waiting for bundles has to
    // leave the queue. A build already begun is not stopped; its model is destroyed on arrival in
    // HandleCompletedRequest.
    const bool waiting = _state == RequestState::RequestingBundles;
    _state = RequestState::Cancelled;
    if (_enqueued && waiting && AssetBundleManager::HasInstance())
        AssetBundleManager::Instance().RemoveAsyncCharacterBundleRequest(this);
    _enqueued = false;
}

void CharacterModelRequest::OnBundlesLoaded(const std::vector<std::shared_ptr<engine::AssetBundle>>& bundles) {
    (void)bundles;
    _enqueued = false;
    // An answer that comes after a cancel is dropped, so no model is built for it.
    if (_state != RequestState::RequestingBundles) return;
    OnCharacterBundlesLoaded();
}

void CharacterModelRequest::OnCharacterBundlesLoaded() {
    _state = RequestState::BuildingCharacter;
    Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance();
    if (!factory) {
        SDebug::LogError(std::string(CharacterListManager::kLogPrefix) + "no preview factory for " +
                         NameOf(_characterId));
        // Ending with null lets OnModelLoaded log the failure and free the slot, so a later
        // UpdateSlotsState can ask again.
        HandleCompletedRequest(nullptr);
        return;
    }
    // The build may finish after this request went: the owner ticket tells.
    Menus::PreviewOwner owner = Menus::PreviewOwner::Of(_generation);
    factory->GetCharacterModelPreview(
        NameOf(_characterId), _theme,
        [this, owner](engine::GameObject* model) {
            // Tested before any member is used, because this may be gone. The model has no taker
            // then, so it is destroyed here.
            if (!owner.waiting()) {
                if (model) engine::Destroy(model);
                return;
            }
            HandleCompletedRequest(model);
        },
        !_synchronous, owner);
}

void CharacterModelRequest::HandleCompletedRequest(engine::GameObject* characterModel) {
    if (_state == RequestState::Cancelled) {
        if (characterModel) engine::Destroy(characterModel);
        return;
    }
    _state = RequestState::Finished;
    _listManager->OnModelLoaded(_characterId, _theme, _scrollIndex, characterModel, _synchronous);
}

// ---- list manager

CharacterListManager::CharacterListManager(size_t size, ICharacterListOwner* characterScreen)
    : _characterSlots(size), _characterScreen(characterScreen) {}

// Each request points back to this manager, while the slots are held by reference and may outlive
// it.
CharacterListManager::~CharacterListManager() {
    // Requests still queued leave the bundle queue with their slots.
    for (const engine::Ref<CharacterScrollListSlot>& slot : _characterSlots)
        if (CharacterScrollListSlot* s = slot.get()) s->request.reset();
}

void CharacterListManager::LogError(const std::string& message) {
    SDebug::LogError(std::string(kLogPrefix) + message);
}

bool CharacterListManager::IsShowingPopup() {
    return UIScreenController::PopupShowing();
}

CharacterScrollListSlot* CharacterListManager::operator[](int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _characterSlots.size()) {
        LogError("Character Slot index invalid. Index requested: " + std::to_string(index) +
                 ". Array size: " + std::to_string(_characterSlots.size()));
        return nullptr;
    }
    return _characterSlots[static_cast<size_t>(index)].get();
}

void CharacterListManager::Set(int32_t index, CharacterScrollListSlot* slot) {
    if (index < 0 || static_cast<size_t>(index) >= _characterSlots.size()) {
        LogError("Character Slot index invalid. Index requested: " + std::to_string(index) +
                 ". Array size: " + std::to_string(_characterSlots.size()));
        return;
    }
    _characterSlots[static_cast<size_t>(index)] = engine::Ref<CharacterScrollListSlot>(slot);
}

CharacterScrollListSlot* CharacterListManager::operator[](Characters::CharacterId id) const {
    for (const engine::Ref<CharacterScrollListSlot>& slot : _characterSlots)
        if (CharacterScrollListSlot* s = slot.get(); s && s->characterId == id) return s;
    return nullptr;
}

std::vector<CharacterScrollListSlot*> CharacterListManager::slots() const {
    std::vector<CharacterScrollListSlot*> out;
    out.reserve(_characterSlots.size());
    for (const engine::Ref<CharacterScrollListSlot>& slot : _characterSlots)
        out.push_back(slot.get());
    return out;
}

void CharacterListManager::Retire(CharacterScrollListSlot& slot) {
    // Moved aside, not destroyed: OnModelLoaded calls this while the request's own callback is
    // still on the stack, and destroying it there would pull the object from under its running
    // method.
    if (slot.request) _retired.push_back(std::move(slot.request));
}

std::vector<CharacterScrollListSlot*> CharacterListManager::GetPrioritizedPendingSlots(int32_t centerIndex,
                                                                                       bool fullList) const {
    std::vector<CharacterScrollListSlot*> out;
    out.reserve(_characterSlots.size());
    for (const engine::Ref<CharacterScrollListSlot>& ref : _characterSlots) {
        CharacterScrollListSlot* slot = ref.get();
        if (!slot) continue;
        // The full list is for UpdateSlotsState, which must also see far slots to unload them; the
        // short one holds the nearby slots still without a model.
        if (!fullList && (slot->modelReady() || Distance(slot->index, centerIndex) > SCROLL_CHARACTER_VISIBILITY_COUNT))
            continue;
        out.push_back(slot);
    }
    // Slots are held in index order, so the stable sort puts the left one first on a tie.
    std::stable_sort(out.begin(), out.end(), [centerIndex](const auto* a, const auto* b) {
        // With centre 5 the order is 5, 4, 6, 3, 7 and so on.
        return Distance(a->index, centerIndex) < Distance(b->index, centerIndex);
    });
    return out;
}

void CharacterListManager::UpdateSlotsState(int32_t centerIndex) {
    _retired.clear();
    const bool popup = IsShowingPopup();
    const bool enabled = _characterScreen && _characterScreen->charactersEnabled();
    const std::vector<CharacterScrollListSlot*> ordered = GetPrioritizedPendingSlots(centerIndex, true);
    for (size_t k = 0; k < ordered.size(); ++k) {
        CharacterScrollListSlot* slot = ordered[k];
        const int32_t d = Distance(slot->index, centerIndex);
        // The first flag also needs the screen's charactersEnabled, the second does not; a popup
        // turns both off.
        slot->SetEnabledState(d <= SCROLL_CHARACTER_VISIBILITY_COUNT && enabled && !popup,
                              d <= SCROLL_CHARACTER_UI_VISIBILITY_COUNT && !popup);
        // Loading depends on distance alone, so models in range stay loaded behind a popup. k is
        // the rank by distance, 0 for the slot nearest the centre.
        SetLoadedState(slot->index, d <= SCROLL_CHARACTER_VISIBILITY_COUNT, static_cast<int32_t>(k));
    }
}

void CharacterListManager::SetLoadedState(int32_t slotIndex, bool shouldBeLoaded, int32_t priority) {
    CharacterScrollListSlot* slot = (*this)[slotIndex];
    if (!slot) return;
    if (shouldBeLoaded) {
        if (slot->modelReady()) return;
        // A failed request was retired, so none is left here and a new one is made on this pass.
        if (!slot->request)
            slot->request =
                std::make_unique<CharacterModelRequest>(slot->characterId, slot->themeIndex, slotIndex, this, false);
        // A request still queued is re-ranked as the list scrolls.
        if (slot->request) slot->request->SetPriority(priority);
        return;
    }
    if (slot->request) {
        // Cancelled before it is set aside: the object lives on for a while, and a model arriving
        // meanwhile is destroyed instead of filling the slot.
        slot->request->CancelRequest();
        Retire(*slot);
    }
    slot->DestroyModel();
}

// Changes visibility only: nothing is loaded or dropped, and charactersEnabled is not asked.
void CharacterListManager::EnableVisibleSlots(int32_t centerIndex) {
    const bool popup = IsShowingPopup();
    for (const engine::Ref<CharacterScrollListSlot>& ref : _characterSlots) {
        CharacterScrollListSlot* slot = ref.get();
        if (!slot) continue;
        const int32_t d = Distance(slot->index, centerIndex);
        slot->SetEnabledState(d <= SCROLL_CHARACTER_VISIBILITY_COUNT && !popup,
                              d <= SCROLL_CHARACTER_UI_VISIBILITY_COUNT && !popup);
    }
}

void CharacterListManager::DisableAllSlots() {
    for (const engine::Ref<CharacterScrollListSlot>& ref : _characterSlots)
        if (CharacterScrollListSlot* slot = ref.get()) slot->SetEnabledState(false, false);
}

void CharacterListManager::RefreshCharacter(Characters::CharacterId characterId, int32_t themeIndex) {
    CharacterScrollListSlot* slot = (*this)[characterId];
    if (!slot) return;
    // A request still pending does not count as ready, so asking again for the same outfit cancels
    // and restarts it.
    if (slot->modelReady() && slot->themeIndex == themeIndex) return;
    if (slot->request) {
        slot->request->CancelRequest();
        Retire(*slot);
    }
    slot->DestroyModel();
    slot->themeIndex = themeIndex;
    // Priority 0: the front of the queue.
    slot->request = std::make_unique<CharacterModelRequest>(characterId, themeIndex, slot->index, this, false);
}

void CharacterListManager::LoadAInitialModels() {
    // The middle slot, index 4 of 9, serves when there is no screen or its first character has no
    // slot.
    int32_t center = static_cast<int32_t>(_characterSlots.size() / 2);
    if (_characterScreen)
        if (CharacterScrollListSlot* slot = (*this)[_characterScreen->initiallyCenteredCharacter()])
            center = slot->index;
    LoadModelsSynchronously(GetPrioritizedPendingSlots(center, false));
    OnInitialModelLoadingComplete(center);
}

void CharacterListManager::LoadModelsSynchronously(const std::vector<CharacterScrollListSlot*>& pendingSlots) {
    for (CharacterScrollListSlot* slot : pendingSlots) {
        // The request below is a local, not the slot's, so the Retire in OnModelLoaded finds
        // nothing to move. The outfit reaches the slot's themeIndex there too.
        const int32_t outfit = CharacterScreenManager::GetLastSelectedThemeForCharacterType(slot->characterId);
        // Built before the constructor returns and handed over through OnModelLoaded.
        CharacterModelRequest request(slot->characterId, outfit, slot->index, this, true);
    }
}

void CharacterListManager::OnInitialModelLoadingComplete(int32_t centerIndex) {
    allModelsLoaded = true;
    if (_characterScreen) _characterScreen->OnInitialModelLoadingComplete();
    UpdateSlotsState(centerIndex);
}

// From here the model is this method's to place or destroy: each failure that has a model destroys
// it, and a slot that is found gives up its request so that the model can be asked for again.
void CharacterListManager::OnModelLoaded(Characters::CharacterId characterId, int32_t themeIndex, int32_t scrollIndex,
                                         engine::GameObject* characterModel, bool synchronous) {
    CharacterScrollListSlot* slot = (*this)[scrollIndex];
    if (!characterModel) {
        LogError("Error loading model. Model for character " + NameOf(characterId) + " is null.");
        if (slot) Retire(*slot);
        return;
    }
    if (!slot) {
        LogError("Error loading model. The character slot is  null.");
        engine::Destroy(characterModel);
        return;
    }
    // Set may have put another slot at this index while the model was being built.
    if (slot->characterId != characterId) {
        LogError("Error loading model. Mismatch of character type. Fetched: " + NameOf(characterId) +
                 ". Slot: " + NameOf(slot->characterId));
        engine::Destroy(characterModel);
        Retire(*slot);
        return;
    }
    characterModel->SetName(NameOf(characterId));
    slot->model = engine::Ref<engine::GameObject>(characterModel);
    // Only the popup is asked here; distance and charactersEnabled are applied at the next
    // UpdateSlotsState.
    const bool shown = !IsShowingPopup();
    slot->SetEnabledState(shown, shown);
    if (ScrollListCharacterUI* cell = slot->ui.get()) {
        cell->Init2D(characterId, _characterScreen && scrollIndex == _characterScreen->cachedCenteredIndex());
        cell->Init3D(characterModel);
    }
    // RefreshCharacter compares with this to tell whether the outfit is already shown.
    slot->themeIndex = themeIndex;
    Utility::SetLayerRecursively(characterModel->transform(), kListModelLayer);
    characterModel->transform()->SetParent(slot->transform(), false);
    const float scale = characterId == CharacterScreenManager::Instance().currentlyShownCharacter
                            ? FOCUSED_SCALE_FACTOR
                            : DEFAULT_SCALE_FACTOR;
    characterModel->transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
    if (_characterScreen) {
        characterModel->transform()->SetLocalPosition(_characterScreen->scrollCharacterPosition());
        characterModel->transform()->SetLocalEulerAngles(_characterScreen->scrollCharacterRotation());
    }
    Retire(*slot);
    if (!_characterScreen) return;
    // Synchronous builds are not reported one by one; OnInitialModelLoadingComplete tells the
    // screen once for all of them.
    if (!synchronous) _characterScreen->OnSingleModelLoaded(characterId);
    _characterScreen->ScaleScrollModels(true, scrollIndex);
}

} // namespace UI::Screens::CharacterScreenInternal
