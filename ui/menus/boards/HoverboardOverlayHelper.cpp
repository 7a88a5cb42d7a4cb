#include "ui/menus/boards/HoverboardOverlayHelper.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/MenuStickerSources.h"

#include <algorithm>
#include <cmath>

namespace UI::Screens::BoardScreenInternal {

using Data::Managers::BoardManager;
using UnlockType = PurchaseData::UnlockType;

namespace {

void Show(const engine::Ref<engine::ui::Sprite>& sprite, bool shown) {
    if (engine::ui::Sprite* s = sprite.get()) s->gameObject()->SetActive(shown);
}

bool Showing(const engine::Ref<engine::ui::Sprite>& sprite) {
    engine::ui::Sprite* s = sprite.get();
    return s && s->gameObject()->activeSelf();
}

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

const Info::Boards::Board* Record(Info::Boards::BoardId board) {
    const auto& data = Info::Boards::boardData();
    auto found = data.find(board);
    return found == data.end() ? nullptr : &found->second;
}

} // namespace

HoverboardOverlayHelper::HoverboardOverlayHelper(const HoverboardOverlayHelper& other)
    : engine::Behaviour(other), _topOverlayMinX(other._topOverlayMinX), _topOverlayMaxX(other._topOverlayMaxX),
      _topOverlay(other._topOverlay), _newBubble(other._newBubble), _limitedBubble(other._limitedBubble),
      _limitedIcon(other._limitedIcon), _giftBubble(other._giftBubble), _eventBubble(other._eventBubble),
      _bottomOverlay(other._bottomOverlay), _ownedSprite(other._ownedSprite), _selectedSprite(other._selectedSprite),
      _trialSprite(other._trialSprite) {}

ENGINE_REMAP_REFERENCES(HoverboardOverlayHelper, engine::Behaviour)

void HoverboardOverlayHelper::Init(int32_t index, BoardId id, engine::Transform* transformToTrack) {
    _dirtyDist = true;
    _placementIndex = index;
    _cachedBoardId = id;
    _trackerTransform = engine::Ref<engine::Transform>(transformToTrack);
    if (UIScreenController* controller = UIScreenController::Instance()) {
        _3DClipCam = controller->Camera3DClip;
        _2DOverlayCam = controller->CameraOverlay2dClipping;
    }
    _boardIsOwned = BoardManager::IsBoardOwned(id);
    RefreshSelected(_currentlySelected);
    RefreshBottomIndicators();
    if (engine::ui::Sprite* bubble = _limitedBubble.get())
        bubble->SetColor(engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    if (engine::ui::Sprite* icon = _limitedIcon.get())
        icon->SetColor(engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR));
}

void HoverboardOverlayHelper::SetCurrentDistFromCenter(float distance) {
    if (std::fabs(distance - _currentDistFromCenter) <= 0.0001f) return;
    _currentDistFromCenter = distance;
    _dirtyDist = true;
}

void HoverboardOverlayHelper::SelectedInMenu() {
    if (!BoardManager::HasBoardBeenSeen(_cachedBoardId)) BoardManager::MarkHoverboardAsSeen(_cachedBoardId);
    RefreshSelected(true);
}

void HoverboardOverlayHelper::RefreshSelected(bool selected) {
    _currentlySelected = selected;
    bool event = false, gift = false, isNew = false, limited = false;
    if (!selected) {
        const Info::Boards::Board* record = Record(_cachedBoardId);
        event = _eventBoardId && *_eventBoardId == _cachedBoardId;
        gift = (IsBoardFree(_cachedBoardId) && !_boardIsOwned) || BoardHasFreeThemes(_cachedBoardId);
        isNew = record && record->isNewInThisUpdate && !UserSave::isFreshInstall() && !_boardIsOwned &&
                (!BoardManager::HasBoardBeenSeen(_cachedBoardId) ||
                 (BoardManager::DoesBoardHaveThemes(_cachedBoardId) &&
                  !BoardManager::AreAllNewThemesSeenForBoard(_cachedBoardId)));
        limited = record && record->hasOnlineTimeLimit && !_boardIsOwned;
    }
    Show(_eventBubble, event);
    Show(_giftBubble, !event && gift);
    Show(_newBubble, !event && !gift && isNew);
    Show(_limitedBubble, !event && !gift && !isNew && limited);
}

void HoverboardOverlayHelper::RefreshBottomIndicators() {
    const BoardId current = PlayerSave::currentBoardId();
    _shouldShowTrial =
        _hasEventBeenTried && _eventBoardId && *_eventBoardId == _cachedBoardId && current == _cachedBoardId;
    _shouldShowSelected = current == _cachedBoardId;
    Show(_trialSprite, _shouldShowTrial);
    Show(_selectedSprite, !_shouldShowTrial && _shouldShowSelected);
    Show(_ownedSprite, !_shouldShowTrial && !_shouldShowSelected && _boardIsOwned);
}

void HoverboardOverlayHelper::RefreshEvent() {
    _eventBoardId = EventBoard();
    _hasEventBeenTried = EventTried::HasTheCurrentEventBeenTried();
    RefreshSelected(_currentlySelected);
}

std::optional<Info::Boards::BoardId> HoverboardOverlayHelper::EventBoard() {
    return BoardManager::GetEventBoardType();
}

bool HoverboardOverlayHelper::IsBoardFree(BoardId boardId) {
    const Info::Boards::Board* record = Record(boardId);
    return record && (record->unlockType == UnlockType::Keys || record->unlockType == UnlockType::Coins) &&
           record->price == 0;
}

bool HoverboardOverlayHelper::BoardHasFreeThemes(BoardId boardId) {
    const std::vector<HoverboardThemes::HoverboardTheme>* themes =
        HoverboardThemes::TryGetCustomThemesForBoard(boardId);
    if (!themes) return false;
    for (const HoverboardThemes::HoverboardTheme& theme : *themes)
        if ((theme.unlockType == UnlockType::Keys || theme.unlockType == UnlockType::Coins) && theme.price == 0 &&
            !BoardManager::IsThemeOwned(boardId, theme.identifier))
            return true;
    return false;
}

void HoverboardOverlayHelper::HandleBoardUnlock(BoardId) {
    _boardIsOwned = BoardManager::IsBoardOwned(_cachedBoardId);
}

void HoverboardOverlayHelper::Start() {
    if (_started) return;
    _started = true;
    _connections.unlocked = BoardManager::boardUnlocked.Subscribe([this](BoardId id) { HandleBoardUnlock(id); });
}

void HoverboardOverlayHelper::OnEnable() {
    // The tried flag is read again only on an event change or a resume.
    _eventBoardId = EventBoard();
    _connections.enabled.Clear();
    _connections.enabled.Add(OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { RefreshEvent(); }));
    _connections.enabled.Add(OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { RefreshEvent(); }));
    _connections.enabled.Add(UIScreenController::OnApplicationResumed.Subscribe([this] { RefreshEvent(); }));
}

void HoverboardOverlayHelper::OnDisable() {
    _connections.enabled.Clear();
}

void HoverboardOverlayHelper::Update() {
    RefreshBottomIndicators();
    if (Showing(_limitedBubble) && _boardIsOwned) Show(_limitedBubble, false);
    if (Showing(_giftBubble))
        Show(_giftBubble, (IsBoardFree(_cachedBoardId) && !_boardIsOwned) || BoardHasFreeThemes(_cachedBoardId));
}

void HoverboardOverlayHelper::LateUpdate() {
    if (!_dirtyDist) return;
    _dirtyDist = false;
    engine::Transform* tracked = _trackerTransform.get();
    engine::Transform* parent = transform()->parent();
    engine::Vector3 q{};
    if (tracked) {
        engine::Vector3 w = tracked->position();
        engine::Camera* clip3d = _3DClipCam.get();
        engine::Camera* overlay2d = _2DOverlayCam.get();
        if (clip3d && overlay2d) w = overlay2d->ScreenToWorldPoint(clip3d->WorldToScreenPoint(w));
        q = parent ? parent->InverseTransformPoint(w) : w;
    }
    const float z = transform()->localPosition().z;
    if (engine::Transform* top = _topOverlay.get())
        top->SetLocalPosition({q.x, SmoothStep(_topOverlayMaxX, _topOverlayMinX, _currentDistFromCenter), z});
    if (engine::Transform* bottom = _bottomOverlay.get()) bottom->SetLocalPosition({q.x, q.y, z});
}

} // namespace UI::Screens::BoardScreenInternal
