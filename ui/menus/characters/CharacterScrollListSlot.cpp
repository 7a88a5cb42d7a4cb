/*
 * Runs the 2D overlay of a character list slot, and the slot that owns that overlay and its
 * preview model. Init2D binds an overlay to a character, and Init3D later finds the model's
 * joints, after which LateUpdate moves the head and feet tracks with them. RefreshUI picks the
 * bubble, while Update repaints the owned and selected marks. Both depend on isEnabled, which the
 * slot's SetEnabledState switches together with the overlay's object. DestroyModel takes the
 * overlay back to its loading look before it destroys the model.
 */
#include "ui/menus/characters/CharacterScrollListSlot.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/extensions/TransformUtility.h"
#include "foundation/logging/SDebug.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/CharacterRendering.h"
#include "progression/collection/CharacterManager.h"
#include "progression/collection/CharacterStickerManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/characters/CharacterListManager.h"
#include "ui/menus/characters/CharacterScreenManager.h"

#include <boost/describe/enum_to_string.hpp>

namespace UI::Screens::CharacterScreenInternal {

// ---- overlay

ScrollListCharacterUI::ScrollListCharacterUI(const ScrollListCharacterUI& other)
    : engine::Behaviour(other), _newBubble(other._newBubble), _limitedBubble(other._limitedBubble),
      _limitedIcon(other._limitedIcon), _giftBubble(other._giftBubble), _eventBubble(other._eventBubble),
      _collectBubble(other._collectBubble), _ownedSprite(other._ownedSprite), _selectedSprite(other._selectedSprite),
      _loadingContainer(other._loadingContainer), _headTrack(other._headTrack), _feetTrack(other._feetTrack),
      _xOffset(other._xOffset), _yOffset(other._yOffset) {}

void ScrollListCharacterUI::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void ScrollListCharacterUI::Tint(const engine::Ref<engine::GameObject>& object, engine::Color32 color) {
    engine::GameObject* go = object.get();
    if (engine::ui::Sprite* sprite = go ? go->GetComponent<engine::ui::Sprite>() : nullptr)
        sprite->SetColor(engine::Color(color));
}

// The id must be cached first, because RefreshUI and UpdateSelection both look the character up
// through _cachedId. While isEnabled is false the refresh does nothing, so the bubbles keep the
// state they had.
void ScrollListCharacterUI::Init2D(Characters::CharacterId id, bool isCentered) {
    _cachedId = id;
    RefreshUI(isCentered);
    _isCharacterOwned = CharacterManager::IsCharacterOwned(id);
    UpdateSelection(_isCharacterOwned);
    // The bubbles wear the store's sticker colours, whatever the template gave them.
    Tint(_limitedBubble, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    Tint(_limitedIcon, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    Tint(_collectBubble, GlobalColors::FIRST_PURCHASE_BONUS_BREADCRUMP_BUBBLE_COLOR);
}

void ScrollListCharacterUI::Init3D(engine::GameObject* model) {
    // The joints carry the running character's joint names.
    using Tessal::Common::Utility::TransformUtility;
    // Without a running character or a model root both joint references stay empty, and LateUpdate
    // then leaves the tracks where they are.
    auto* rendering = VARNOK::Orvane::Characters::CharacterRendering::Instance();
    const CharacterModel* runner = rendering ? rendering->GetCharacterModel() : nullptr;
    engine::Transform* root = model ? model->transform() : nullptr;
    auto find = [&](const engine::Transform* joint) {
        return engine::Ref<engine::Transform>(root && joint ? TransformUtility::FindChild(root, joint->name())
                                                            : nullptr);
    };
    _headTransform = find(runner ? runner->HeadJoint() : nullptr);
    _chestTransform = find(runner ? runner->Hip() : nullptr);
    // Set even if a joint was not found, which is why LateUpdate tests the joints separately.
    _hasInited3D = true;
    Show(_loadingContainer, false);
}

// Goes from world to screen through the 3D camera, back to world through the overlay camera, then
// into the parent's space, because the callers pass the result to SetLocalPosition. If either
// camera is missing the point comes back unconverted.
engine::Vector3 ScrollListCharacterUI::OnOverlay(engine::Vector3 world) const {
    UIScreenController* controller = UIScreenController::Instance();
    const engine::Camera* clip = controller ? controller->Camera3DClip.get() : nullptr;
    const engine::Camera* overlay = controller ? controller->CameraOverlay2dClipping.get() : nullptr;
    if (!clip || !overlay) return world;
    const engine::Vector3 onOverlay = overlay->ScreenToWorldPoint(clip->WorldToScreenPoint(world));
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->InverseTransformPoint(onOverlay) : onOverlay;
}

void ScrollListCharacterUI::LateUpdate() {
    const engine::Transform* head = _headTransform.get();
    const engine::Transform* chest = _chestTransform.get();
    if (!_hasInited3D || !isEnabled || !head || !chest) return;
    const engine::Vector3 own = transform()->localPosition();
    const engine::Vector3 c = chest->position();
    const engine::Vector3 h = head->position();
    if (engine::Transform* track = _headTrack.get()) {
        // The x and z come from the chest, so a head that sways sideways doesn't drag the track
        // along. The offset scales the height before projection: a head at y 10 with an offset of
        // 1.2 is projected from y 12.
        const engine::Vector3 at = OnOverlay({c.x, h.y * _yOffset, c.z});
        track->SetLocalPosition({at.x, at.y, own.z});
    }
    if (engine::Transform* track = _feetTrack.get()) {
        const engine::Vector3 at = OnOverlay({c.x * _xOffset, c.y, c.z});
        // Only x follows the model here. With a projected x of 100 and an own y of 50, the track
        // lands at 120, 30, whatever height the chest has.
        track->SetLocalPosition({at.x + 20, own.y - 20, own.z});
    }
}

// Dropping the joints stops LateUpdate from following a model that is going away, until Init3D
// runs for the next one.
void ScrollListCharacterUI::OnModelDestroyed() {
    _hasInited3D = false;
    _headTransform = {};
    _chestTransform = {};
    Show(_loadingContainer, true);
}

void ScrollListCharacterUI::CenteredInMenu() {
    // Marked before the refresh, so a later uncentred refresh no longer counts the character as
    // new for being unseen; a new theme can still bring the bubble back.
    if (!CharacterManager::HasCharacterBeenSeen(_cachedId)) CharacterManager::MarkCharacterAsSeen(_cachedId);
    RefreshUI(true);
}

void ScrollListCharacterUI::RefreshUI(bool isCenterCharacter) {
    // SetEnabledState changes the flag without refreshing, so a caller that enables the overlay
    // has to refresh it as well to get current bubbles.
    if (!isEnabled) return;
    if (isCenterCharacter) {
        for (auto* bubble : {&_collectBubble, &_eventBubble, &_giftBubble, &_newBubble, &_limitedBubble})
            Show(*bubble, false);
        return;
    }
    const auto& data = Characters::characterData();
    auto found = data.find(_cachedId);
    if (found == data.end()) return;
    const Characters::Model& model = found->second;
    const bool owned = CharacterManager::IsCharacterOwned(_cachedId);
    const bool collect =
        model.unlockType == PurchaseData::UnlockType::RewardForInApp && UserSave::hasPurchasedOrRestored() && !owned;
    const bool event = _eventCharId && *_eventCharId == _cachedId;
    const bool gift = CharacterStickerManager::HasCharacterFreeTheme(_cachedId);
    bool isNew = false;
    // On a fresh install nothing is flagged as new. Otherwise a character from this update is new
    // while it is both unseen and unowned; once seen or owned, it needs a new theme to show the
    // bubble, as older characters do.
    if (!UserSave::isFreshInstall()) {
        if (model.isNewInThisUpdate)
            isNew = CharacterManager::HasCharacterBeenSeen(_cachedId) || owned
                        ? CharacterStickerManager::HasCharacterNewTheme(_cachedId)
                        : true;
        else
            isNew = CharacterStickerManager::HasCharacterNewTheme(_cachedId);
    }
    const bool limited = model.hasOnlineSettings && !owned;
    // Each line excludes the flags above it, so one bubble at most is shown. With event, gift and
    // isNew all true, the event bubble wins and the other two stay hidden.
    Show(_collectBubble, collect);
    Show(_eventBubble, event && !collect);
    Show(_giftBubble, gift && !collect && !event);
    Show(_newBubble, isNew && !collect && !event && !gift);
    Show(_limitedBubble, limited && !collect && !event && !gift && !isNew);
}

void ScrollListCharacterUI::UpdateSelection(bool shouldShowOwned) {
    // The selected mark replaces the owned mark, so the two don't show together.
    const bool selected = PlayerSave::currentCharacterId() == _cachedId;
    Show(_selectedSprite, selected);
    Show(_ownedSprite, shouldShowOwned && !selected);
    // Ownership can change between refreshes. Update calls this method, so the limited bubble
    // disappears after an unlock without waiting for RefreshUI.
    if (shouldShowOwned && _limitedBubble && _limitedBubble->activeSelf()) Show(_limitedBubble, false);
}

std::optional<Characters::CharacterId> ScrollListCharacterUI::EventCharacter() {
    return CharacterScreenManager::GetCharacterTypeActiveInEvent();
}

void ScrollListCharacterUI::OnEnable() {
    // Read again on enabling, since the event handlers are not subscribed while the overlay is
    // disabled and a change in that time would be missed.
    _eventCharId = EventCharacter();
    auto refresh = [this] {
        _eventCharId = EventCharacter();
        RefreshUI(false);
    };
    _eventStarted = OvEventsManagerController::OnOvEventStartedHandler.Subscribe(refresh);
    _eventFinished = OvEventsManagerController::OnOvEventFinishedHandler.Subscribe(refresh);
}

void ScrollListCharacterUI::OnDisable() {
    _eventStarted.reset();
    _eventFinished.reset();
}

void ScrollListCharacterUI::Start() {
    // Only updates the cached ownership; the next Update with isEnabled set draws it. OnDisable
    // leaves this subscription in place, so unlocks are still noticed while the overlay is off.
    _unlocked = CharacterManager::characterUnlocked.Subscribe([this](Characters::CharacterId id, bool) {
        if (id == _cachedId) _isCharacterOwned = CharacterManager::IsCharacterOwned(id);
    });
}

ENGINE_REMAP_REFERENCES(ScrollListCharacterUI, engine::Behaviour)

void ScrollListCharacterUI::Update() {
    if (isEnabled) UpdateSelection(_isCharacterOwned);
}

// ---- slot

CharacterScrollListSlot::CharacterScrollListSlot() = default;

// A copy from the template starts without a model or request.
CharacterScrollListSlot::CharacterScrollListSlot(const CharacterScrollListSlot& other)
    : engine::Behaviour(other), index(other.index), characterId(other.characterId), themeIndex(other.themeIndex),
      ui(other.ui) {}

// Defined here because the header only forward-declares CharacterModelRequest, and unique_ptr
// needs the complete type to delete it.
CharacterScrollListSlot::~CharacterScrollListSlot() = default;

ENGINE_REMAP_REFERENCES(CharacterScrollListSlot, engine::Behaviour)

void CharacterScrollListSlot::SetEnabledState(bool modelEnabled, bool uiEnabled) {
    if (engine::GameObject* m = model.get()) m->SetActive(modelEnabled);
    if (ScrollListCharacterUI* cell = ui.get()) {
        cell->gameObject()->SetActive(uiEnabled);
        // This flag gates RefreshUI, Update and LateUpdate, so clearing it freezes the marks,
        // bubbles and tracks as they are.
        cell->isEnabled = uiEnabled;
    }
}

void CharacterScrollListSlot::DestroyModel() {
    // The overlay is told first so that it lets go of the joints before their model is destroyed.
    if (ScrollListCharacterUI* cell = ui.get())
        cell->OnModelDestroyed();
    else
        SDebug::LogError(std::string("CharacterScrollListSlot: Missing reference to UI on character ") +
                         boost::describe::enum_to_string(characterId, "?"));
    if (engine::GameObject* m = model.get()) engine::Destroy(m);
    // Clearing the reference makes modelReady() false at once. The request member is not touched
    // here.
    model.reset();
}

} // namespace UI::Screens::CharacterScreenInternal
