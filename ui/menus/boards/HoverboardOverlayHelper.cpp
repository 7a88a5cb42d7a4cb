/*
 * Places the overlays of one board entry in a menu and chooses which markers they show. Init binds
 * the helper to a board and a tracked transform, and caches ownership and cameras in the shared
 * _shown state that the refresh methods read. Event, resume and selection changes rerun the bubble
 * choice, while Update polls the bottom indicators and takes down stale gift and limited bubbles.
 * Position is handled apart from this: a changed distance sets a dirty flag, and LateUpdate then
 * moves both overlays once.
 */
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
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/MenuStickerSources.h"

#include <algorithm>
#include <cmath>

namespace UI::Screens::BoardScreenInternal {

using Data::Managers::BoardManager;
using UnlockType = PurchaseData::UnlockType;

namespace {

using refparts::SetActive;

// A missing sprite counts as not showing, so callers need no null check of their own.
bool Showing(const engine::Ref<engine::ui::Sprite>& sprite) {
    engine::ui::Sprite* s = sprite.get();
    return s && s->gameObject()->activeSelf();
}

// Eases between the two ends with t clamped to 0..1. From 10 to 20 at t = 0.25 the weight is
// 0.0625 * 2.5 = 0.15625, giving 11.5625.
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

// Null when the board has no record, so each caller tests the pointer before reading it.
const Info::Boards::Board* Record(Info::Boards::BoardId board) {
    const auto& data = Info::Boards::boardData();
    auto found = data.find(board);
    return found == data.end() ? nullptr : &found->second;
}

} // namespace

ENGINE_REMAP_REFERENCES(HoverboardOverlayHelper, engine::Behaviour)

void HoverboardOverlayHelper::Init(int32_t index, BoardId id, engine::Transform* transformToTrack) {
    // Forces a placement in the next LateUpdate even if the distance stays the same after
    // rebinding.
    _shown._dirtyDist = true;
    _shown._placementIndex = index;
    _shown._cachedBoardId = id;
    _shown._trackerTransform = engine::Ref<engine::Transform>(transformToTrack);
    if (UIScreenController* controller = UIScreenController::Instance()) {
        _shown._3DClipCam = controller->Camera3DClip;
        _shown._2DOverlayCam = controller->CameraOverlay2dClipping;
    }
    // Ownership has to be cached before the two refreshes below, since both read it.
    _shown._boardIsOwned = BoardManager::IsBoardOwned(id);
    RefreshSelected(_shown._currentlySelected);
    RefreshBottomIndicators();
    if (engine::ui::Sprite* bubble = _limitedBubble.get())
        bubble->SetColor(engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    if (engine::ui::Sprite* icon = _limitedIcon.get())
        icon->SetColor(engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR));
}

void HoverboardOverlayHelper::SetCurrentDistFromCenter(float distance) {
    // Compares with the last stored distance, so tiny steps add up until they pass the threshold.
    if (std::fabs(distance - _shown._currentDistFromCenter) <= 0.0001f) return;
    _shown._currentDistFromCenter = distance;
    _shown._dirtyDist = true;
}

// The seen mark takes effect on deselection, when the new bubble is worked out again; until then
// selection hides all four bubbles.
void HoverboardOverlayHelper::SelectedInMenu() {
    if (!BoardManager::HasBoardBeenSeen(_shown._cachedBoardId))
        BoardManager::MarkHoverboardAsSeen(_shown._cachedBoardId);
    RefreshSelected(true);
}

// At most one bubble shows, in the order event, gift, new, limited. An unowned event board that is
// also new gets just the event bubble.
void HoverboardOverlayHelper::RefreshSelected(bool selected) {
    _shown._currentlySelected = selected;
    bool event = false, gift = false, isNew = false, limited = false;
    if (!selected) {
        const Info::Boards::Board* record = Record(_shown._cachedBoardId);
        event = _shown._eventBoardId && *_shown._eventBoardId == _shown._cachedBoardId;
        gift =
            (IsBoardFree(_shown._cachedBoardId) && !_shown._boardIsOwned) || BoardHasFreeThemes(_shown._cachedBoardId);
        // A board seen before still counts as new while it has new themes that haven't all been
        // seen.
        isNew = record && record->isNewInThisUpdate && !UserSave::isFreshInstall() && !_shown._boardIsOwned &&
                (!BoardManager::HasBoardBeenSeen(_shown._cachedBoardId) ||
                 (BoardManager::DoesBoardHaveThemes(_shown._cachedBoardId) &&
                  !BoardManager::AreAllNewThemesSeenForBoard(_shown._cachedBoardId)));
        limited = record && record->hasOnlineTimeLimit && !_shown._boardIsOwned;
    }
    SetActive(_eventBubble, event);
    SetActive(_giftBubble, !event && gift);
    SetActive(_newBubble, !event && !gift && isNew);
    SetActive(_limitedBubble, !event && !gift && !isNew && limited);
}

// One indicator at most: trial replaces selected, and selected replaces owned. The current board,
// if owned and not on trial, shows selected alone.
void HoverboardOverlayHelper::RefreshBottomIndicators() {
    const BoardId current = PlayerSave::currentBoardId();
    _shown._shouldShowTrial = _shown._hasEventBeenTried && _shown._eventBoardId &&
                              *_shown._eventBoardId == _shown._cachedBoardId && current == _shown._cachedBoardId;
    _shown._shouldShowSelected = current == _shown._cachedBoardId;
    SetActive(_trialSprite, _shown._shouldShowTrial);
    SetActive(_selectedSprite, !_shown._shouldShowTrial && _shown._shouldShowSelected);
    SetActive(_ownedSprite, !_shown._shouldShowTrial && !_shown._shouldShowSelected && _shown._boardIsOwned);
}

// Both event values are updated before the bubbles are chosen; the trial indicator picks them up
// in the next Update.
void HoverboardOverlayHelper::RefreshEvent() {
    _shown._eventBoardId = EventBoard();
    _shown._hasEventBeenTried = EventTried::HasTheCurrentEventBeenTried();
    RefreshSelected(_shown._currentlySelected);
}

std::optional<Info::Boards::BoardId> HoverboardOverlayHelper::EventBoard() {
    return BoardManager::GetEventBoardType();
}

// A zero price counts only for keys or coins; a board with another unlock type and price 0 is not
// free.
bool HoverboardOverlayHelper::IsBoardFree(BoardId boardId) {
    const Info::Boards::Board* record = Record(boardId);
    return record && (record->unlockType == UnlockType::Keys || record->unlockType == UnlockType::Coins) &&
           record->price == 0;
}

// Board ownership plays no part here, so an owned board can still show the gift bubble for an
// unclaimed free theme.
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
    // Rereads this helper's own board whichever board was unlocked.
    _shown._boardIsOwned = BoardManager::IsBoardOwned(_shown._cachedBoardId);
}

void HoverboardOverlayHelper::Start() {
    if (_shown._started) return;
    _shown._started = true;
    // Kept outside the enabled group, so OnDisable leaves it in place and ownership stays current
    // while disabled.
    _connections.unlocked = BoardManager::boardUnlocked.Subscribe([this](BoardId id) { HandleBoardUnlock(id); });
}

void HoverboardOverlayHelper::OnEnable() {
    // The tried flag is read again only on an event change or a resume.
    _shown._eventBoardId = EventBoard();
    // Drops earlier subscriptions first, so enabling again can't make one event refresh twice.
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
    // Update only takes bubbles down. Choosing another one in their place is left to
    // RefreshSelected.
    if (Showing(_limitedBubble) && _shown._boardIsOwned) SetActive(_limitedBubble, false);
    if (Showing(_giftBubble))
        SetActive(_giftBubble, (IsBoardFree(_shown._cachedBoardId) && !_shown._boardIsOwned) ||
                                   BoardHasFreeThemes(_shown._cachedBoardId));
}

void HoverboardOverlayHelper::LateUpdate() {
    if (!_shown._dirtyDist) return;
    _shown._dirtyDist = false;
    engine::Transform* tracked = _shown._trackerTransform.get();
    engine::Transform* parent = transform()->parent();
    // Stays zero without a tracked transform, which puts x, and the bottom overlay's y, at the
    // parent's origin.
    engine::Vector3 q{};
    if (tracked) {
        engine::Vector3 w = tracked->position();
        engine::Camera* clip3d = _shown._3DClipCam.get();
        engine::Camera* overlay2d = _shown._2DOverlayCam.get();
        // The tracked point is seen by the 3D camera and the overlays by the 2D one, so going
        // through screen space lines them up. If either camera is missing, the world position is
        // used as it is.
        if (clip3d && overlay2d) w = overlay2d->ScreenToWorldPoint(clip3d->WorldToScreenPoint(w));
        q = parent ? parent->InverseTransformPoint(w) : w;
    }
    const float z = transform()->localPosition().z;
    // The eased value is a height despite the field names: distance 0 gives _topOverlayMaxX, and 1
    // or more gives _topOverlayMinX. Only x follows the tracked transform here, while the bottom
    // overlay follows it in x and y.
    if (engine::Transform* top = _topOverlay.get())
        top->SetLocalPosition({q.x, SmoothStep(_topOverlayMaxX, _topOverlayMinX, _shown._currentDistFromCenter), z});
    if (engine::Transform* bottom = _bottomOverlay.get()) bottom->SetLocalPosition({q.x, q.y, z});
}

} // namespace UI::Screens::BoardScreenInternal
