#include "ui/menus/boards/BoardSelectButton.h"

#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/HoverboardThemes.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/BoardBundlePopupManager.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/MenuStickerSources.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/models/UIModelController.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace {

using refparts::SetActive;
using refparts::SetText;

using Data::Managers::BoardManager;
using UnlockType = PurchaseData::UnlockType;
using BoardId = Info::Boards::BoardId;
using Tessal::Common::Extensions::StringExtensions;

void Tint(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color32 color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(engine::Color(color));
}

using Localization::Localized;

std::string NameOf(BoardId board) {
    return boost::describe::enum_to_string(board, "");
}

const Info::Boards::Board& Record(BoardId board) {
    return Info::Boards::boardData().at(board);
}

const HoverboardThemes::HoverboardTheme* ThemeAt(BoardId board, int32_t position) {
    const std::vector<HoverboardThemes::HoverboardTheme>* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes || position < 0 || static_cast<size_t>(position) >= themes->size()) return nullptr;
    return &(*themes)[static_cast<size_t>(position)];
}

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

OvEventsManagerController* Events() {
    return OvEventsManagerController::existing();
}

bool Tried() {
    return EventTried::HasTheCurrentEventBeenTried();
}

void Celebrate(BoardId board, BoardAbility ability) {
    if (UIScreenController* controller = Controller()) controller->ShowUnlockAnimationForHoverboard(board, ability);
}

} // namespace

BoardSelectButton::BoardSelectButton(const BoardSelectButton& other)
    : engine::Behaviour(other), _buy(other._buy), _priceLabel(other._priceLabel), _keySprite(other._keySprite),
      _coinSprite(other._coinSprite), _buyLayout(other._buyLayout), _select(other._select),
      _labelSelected(other._labelSelected), _watchVideo(other._watchVideo), _videoSprite(other._videoSprite),
      _loadingSprite(other._loadingSprite), _spacingSprite(other._spacingSprite),
      _watchVideoLabel(other._watchVideoLabel), _watchVideoSubLabel(other._watchVideoSubLabel),
      _watchVideoLayout(other._watchVideoLayout), _watchVideoLabelLayout(other._watchVideoLabelLayout),
      _lockedBoardContent(other._lockedBoardContent), _progressLabel(other._progressLabel),
      _tokenSprite(other._tokenSprite), _lockedBoardLayout(other._lockedBoardLayout), _trial(other._trial),
      _labelTry(other._labelTry), _buyWithInapp(other._buyWithInapp), _labelBuyWithInapp(other._labelBuyWithInapp),
      _unselect(other._unselect), _labelUnselect(other._labelUnselect), _lockedThemeContent(other._lockedThemeContent),
      _lockedKeySprite(other._lockedKeySprite), _lockedCoinSprite(other._lockedCoinSprite),
      _notAvailableThemeAmount(other._notAvailableThemeAmount),
      _notAvailableThemeFeedback(other._notAvailableThemeFeedback), _themeToplayout(other._themeToplayout),
      _themeBottomLayout(other._themeBottomLayout), _getNowContent(other._getNowContent),
      _viewContent(other._viewContent), _viewLabel(other._viewLabel), _backgroundSticker(other._backgroundSticker),
      _eventIcon(other._eventIcon), _giftIcon(other._giftIcon), _limitedIcon(other._limitedIcon) {}

void BoardSelectButton::OnDestroy() {
    // A purchase still running reports to nobody once the button is gone.
    PurchaseHandler::Instance().ForgetButton(this);
}

ENGINE_REMAP_REFERENCES(BoardSelectButton, engine::Behaviour)

void BoardSelectButton::InitButton(ScreenContext context) {
    if (_hasInited) return;
    _hasInited = true;
    _screenContext = context;
    _uiButtonOverlayOff = engine::Ref<UIButtonOverlayOff>(gameObject()->GetComponent<UIButtonOverlayOff>());
    OnChangedCurrentlyShownBoardModel();
}

void BoardSelectButton::OnEnable() {
    auto refresh = [this] {
        if (_hasInited) OnChangedCurrentlyShownBoardModel();
    };
    _connections.list.Clear();
    _connections.list.Add(OvEventsManagerController::OnOvEventStartedHandler.Subscribe(refresh));
    _connections.list.Add(OvEventsManagerController::OnOvEventFinishedHandler.Subscribe(refresh));
    // The sale's first use sets it up and starts the timers behind its two events.
    UI::Screens::BoardBundlePopupManager& bundleSale = UI::Screens::BoardBundlePopupManager::instance();
    _connections.list.Add(bundleSale.onBoardBundleStartedHandler.Subscribe(refresh));
    _connections.list.Add(bundleSale.onBoardBundleExpiredHandler.Subscribe(refresh));
    _connections.list.Add(UIScreenController::OnApplicationResumed.Subscribe(refresh));
    _connections.list.Add(Menus::UIModelController::OnChangedCurrentlyShownHoverboard.Subscribe(refresh));
    // Without the menu's model view nobody else says the board was bought or chosen.
    _connections.list.Add(BoardManager::boardSelected.Subscribe(refresh));
    _connections.list.Add(BoardManager::boardUnlocked.Subscribe([refresh](BoardId) { refresh(); }));
    _connections.list.Add(
        AdSystemManager::onCachedVideo.Subscribe([this](const AdSystemManager::AdCacheSlotInfo* slot, bool cached,
                                                        bool limit) { OnCachedVideo(slot, cached, limit); }));
    _connections.list.Add(AdSystemManager::onFailedToCacheVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo* slot) { OnFailedToCacheVideo(slot); }));
}

void BoardSelectButton::OnDisable() {
    if (_shouldLogWatchVideoData) SendFlurryLogForBirthdayBoard();
    _connections.list.Clear();
}

void BoardSelectButton::UpdateCurrentThemeIndex() {
    _currentThemeIndex = BoardManager::GetCurrentlyShownHoverboardTheme(_screenContext);
}

bool BoardSelectButton::IsBoardOrThemeFree(BoardId board, int32_t themeIndex) {
    UnlockType type = UnlockType::AlwaysUnlocked;
    int32_t price = 0;
    if (themeIndex < 0) {
        type = Record(board).unlockType;
        price = Record(board).price;
    } else if (const HoverboardThemes::HoverboardTheme* theme = ThemeAt(board, themeIndex)) {
        type = theme->unlockType;
        price = theme->price;
    } else {
        return false;
    }
    return (type == UnlockType::Keys || type == UnlockType::Coins) && price == 0;
}

bool BoardSelectButton::DoesCurrentBoardMatchEvent() const {
    const BoardId board = BoardManager::GetCurrentlyShownBoard(_screenContext);
    return BoardManager::IsBoardEventLimitedExpiredBoard(board) || BoardManager::IsBoardTrySpecialPowerBoard(board);
}

void BoardSelectButton::OnChangedCurrentlyShownBoardModel() {
    const BoardId board = BoardManager::GetCurrentlyShownBoard(_screenContext);
    if (board != _boardId) {
        _currentThemeIndex = 0;
        BoardScreenManager::Instance().shouldResetThemeSelection = true;
    }
    _boardId = board;
    const Info::Boards::Board& record = Record(board);
    if (_shouldLogWatchVideoData && record.unlockType != UnlockType::WatchVideo) SendFlurryLogForBirthdayBoard();
    _shouldShowEventIndicatorsForTryBoardsEvent = BoardManager::IsBoardTrySpecialPowerBoard(board);
    _shouldShowEventIndicatorsForBuyLimitedBoardsEvent = BoardManager::IsBoardEventLimitedExpiredBoard(board);
    using VARNOK::Orvane::Promotion::BoardBundlePromotion;
    std::shared_ptr<BoardBundlePromotion> bundle =
        UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<BoardBundlePromotion>();
    _shouldShowExpirationTimeForBoardBundleSale = bundle && bundle->IsActive() && bundle->GetBoardId() == board;

    const bool owned = BoardManager::IsBoardOwned(board);
    ButtonStates state = ButtonStates::Buy;
    if (_currentThemeIndex >= 1) {
        const auto theme = HoverboardThemes::GetThemeIdentifier(board, _currentThemeIndex - 1);
        if (!owned)
            state = record.isPartOfBundle ? ButtonStates::View : ButtonStates::LockedTheme;
        else if (!BoardManager::IsThemeOwned(board, theme))
            state = ButtonStates::Buy;
        else if (BoardManager::IsThemeActive(board, theme))
            state = ButtonStates::Unselect;
        else
            state = ButtonStates::Select;
    } else if (owned || record.unlockType == UnlockType::AlwaysUnlocked ||
               record.unlockType == UnlockType::WeeklyHunt) {
        state = ButtonStates::Select;
    } else if (record.isPartOfBundle && !UIScreenController::PopupShowing()) {
        state = ButtonStates::View;
    } else if (_shouldShowEventIndicatorsForTryBoardsEvent) {
        state = ButtonStates::Trial;
    } else if (_shouldShowEventIndicatorsForBuyLimitedBoardsEvent || record.unlockType == UnlockType::InApp ||
               _shouldShowExpirationTimeForBoardBundleSale) {
        state = ButtonStates::BuyWithInapp;
    } else if (record.unlockType == UnlockType::WatchVideo) {
        state = ButtonStates::WatchVideo;
        _shouldLogWatchVideoData = true;
    } else if (record.unlockType == UnlockType::Redirect) {
        state = ButtonStates::GetNow;
    }
    SetButtonState(state);
}

// ---- looks

void BoardSelectButton::UnlockedLook(ButtonType type, bool selected) {
    SetActive(_lockedBoardContent, false);
    if (UIButtonOverlayOff* overlay = _uiButtonOverlayOff.get()) {
        overlay->SetButtonType(type);
        if (selected)
            overlay->GoToSelectedState();
        else
            overlay->GoToNormalState();
    }
}

void BoardSelectButton::GreenLook() {
    UnlockedLook(ButtonType::Primary, false);
    if (_currentThemeIndex >= 1) {
        SetText(_labelSelected, Localized("HOVERBOARD_THEME_SELECT_BUTTON_TEXT"));
    } else if (_shouldShowEventIndicatorsForTryBoardsEvent) {
        SetText(_labelTry, Localized("SELECT_BUTTON_TRY_FOR_FREE"));
        return;
    } else {
        SetText(_labelSelected, Localized("SELECT_BUTTON_SELECT"));
    }
    SetActive(_labelSelected, true);
}

void BoardSelectButton::BlueSelectedLook() {
    UnlockedLook(ButtonType::Tertiary, true);
    if (_shouldShowEventIndicatorsForTryBoardsEvent) {
        SetText(_labelTry, Localized("SELECT_BUTTON_SELECTED"));
        return;
    }
    SetText(_labelSelected, Localized("SELECT_BUTTON_SELECTED"));
    SetActive(_labelSelected, true);
}

void BoardSelectButton::BlueUnselectLook() {
    UnlockedLook(ButtonType::Tertiary, false);
    SetText(_labelUnselect, Localized("HOVERBOARD_THEME_BUTTON_UNSELECT"));
}

void BoardSelectButton::LockedBoardLook() {
    if (UIButtonOverlayOff* overlay = _uiButtonOverlayOff.get()) {
        overlay->SetButtonType(ButtonType::Tertiary);
        overlay->GoToNotAvailableState();
    }
    SetActive(_labelSelected, false);
    const Info::Boards::Board& record = Record(_boardId);
    if (record.unlockType == UnlockType::WeeklyHunt)
        SetText(_progressLabel,
                StringExtensions::Format(TEXT_PROGRESS, WeeklyHuntManager::ItemsCollectedForBoardType(_boardId),
                                         WeeklyHuntManager::ItemsToCollectForBoardType(_boardId)));
    SetActive(_lockedBoardContent, true);
    if (engine::ui::Sprite* token = _tokenSprite.get()) {
        token->SetSpriteName(record.tokenSprite2dName.value_or(""));
        token->MakePixelPerfect();
    }
    refparts::Align(_lockedBoardLayout, true);
}

void BoardSelectButton::DrawWatchVideo() {
    switch (_currentVideoState) {
    case VideoState::Ready:
        GreenLook();
        SetActive(_videoSprite, true);
        SetActive(_loadingSprite, false);
        SetActive(_spacingSprite, false);
        SetActive(_watchVideoSubLabel, false);
        SetText(_watchVideoLabel, Localized("GET_NOW"));
        break;
    case VideoState::Failed:
        BlueUnselectLook();
        SetActive(_videoSprite, false);
        SetActive(_loadingSprite, false);
        SetActive(_spacingSprite, true);
        SetActive(_watchVideoSubLabel, true);
        SetText(_watchVideoLabel, Localized("BUTTON_TRY_AGAIN"));
        SetText(_watchVideoSubLabel, Localized("CONNECTION_PROBLEM"));
        break;
    case VideoState::Loading:
        LockedBoardLook();
        SetActive(_videoSprite, false);
        SetActive(_loadingSprite, true);
        SetActive(_spacingSprite, false);
        SetActive(_watchVideoSubLabel, false);
        SetText(_watchVideoLabel, Localized("AD_OVERLAY_LOADING"));
        break;
    }
    refparts::Align(_watchVideoLayout, true);
    refparts::Align(_watchVideoLabelLayout, true);
}

void BoardSelectButton::SetButtonState(ButtonStates state) {
    _activeState = state;
    SetActive(_buy, state == ButtonStates::Buy);
    SetActive(_select, state == ButtonStates::Select);
    SetActive(_trial, state == ButtonStates::Trial);
    SetActive(_buyWithInapp, state == ButtonStates::BuyWithInapp);
    SetActive(_unselect, state == ButtonStates::Unselect);
    SetActive(_lockedThemeContent, state == ButtonStates::LockedTheme);
    SetActive(_watchVideo, state == ButtonStates::WatchVideo);
    SetActive(_getNowContent, state == ButtonStates::GetNow);
    SetActive(_viewContent, state == ButtonStates::View);
    const Info::Boards::Board& record = Record(_boardId);
    const HoverboardThemes::HoverboardTheme* theme =
        _currentThemeIndex >= 1 ? ThemeAt(_boardId, _currentThemeIndex - 1) : nullptr;
    switch (state) {
    case ButtonStates::Buy: {
        GreenLook();
        const int32_t price = theme ? theme->price : record.price;
        const UnlockType type = theme ? theme->unlockType : record.unlockType;
        SetActive(_coinSprite, price != 0 && type == UnlockType::Coins);
        SetActive(_keySprite, price != 0 && type == UnlockType::Keys);
        SetText(_priceLabel, price == 0 ? Localized("FREE_WITH_EXCLAMATION") : std::to_string(price));
        refparts::Align(_buyLayout, true);
        break;
    }
    case ButtonStates::Select:
        if (_currentThemeIndex >= 1)
            GreenLook();
        else if (_boardId == PlayerSave::currentBoardId())
            BlueSelectedLook();
        else if (!BoardManager::IsBoardOwned(_boardId) && record.unlockType != UnlockType::AlwaysUnlocked)
            LockedBoardLook();
        else
            GreenLook();
        break;
    case ButtonStates::Trial:
        if (!Tried() || _boardId != PlayerSave::currentBoardId())
            GreenLook();
        else
            BlueSelectedLook();
        SetActive(_coinSprite, false);
        SetActive(_keySprite, false);
        break;
    case ButtonStates::BuyWithInapp: {
        GreenLook();
        SetActive(_coinSprite, false);
        SetActive(_keySprite, false);
        const InAppData::Product product = InAppData::Find(InAppData::ConvertBoardTypeToDynamicPurchaseId(_boardId));
        SetText(_labelBuyWithInapp, product ? product->localizedPrice() : Localized("BUY_INAPP_NOPRICE_DEFAULT"));
        break;
    }
    case ButtonStates::Unselect:
        BlueUnselectLook();
        break;
    case ButtonStates::LockedTheme: {
        if (UIButtonOverlayOff* overlay = _uiButtonOverlayOff.get()) {
            overlay->SetButtonType(ButtonType::Tertiary);
            overlay->GoToNotAvailableState();
        }
        SetActive(_lockedBoardContent, false);
        SetActive(_labelSelected, false);
        const int32_t price = theme ? theme->price : 0;
        const UnlockType type = theme ? theme->unlockType : UnlockType::Coins;
        SetText(_notAvailableThemeAmount, price == 0 ? Localized("FREE_WITH_EXCLAMATION") : std::to_string(price));
        SetActive(_lockedCoinSprite, price != 0 && type == UnlockType::Coins);
        SetActive(_lockedKeySprite, price != 0 && type == UnlockType::Keys);
        SetText(_notAvailableThemeFeedback, StringExtensions::ToUpperInvariant(Localized(record.name)));
        refparts::Align(_themeToplayout, true);
        refparts::Align(_themeBottomLayout, true);
        break;
    }
    case ButtonStates::WatchVideo:
        DrawWatchVideo();
        break;
    case ButtonStates::GetNow:
        GreenLook();
        break;
    case ButtonStates::NoAvailableVideo:
        break;
    case ButtonStates::View:
        GreenLook();
        SetText(_viewLabel, Localized("STORE_EVENT_CELL_BUTTON_VIEW"));
        break;
    }
}

// ---- clicks

void BoardSelectButton::OnClick() {
    const BoardId board = _boardId;
    switch (_activeState) {
    case ButtonStates::Buy:
        if (_purchaseInProgress) return;
        _purchaseInProgress = true;
        // The handler takes the screen's theme number (1 for the first theme) as it is.
        if (_currentThemeIndex >= 1)
            PurchaseHandler::Instance().PurchaseHoverboardTheme(board, _currentThemeIndex, this);
        else
            PurchaseHandler::Instance().PurchaseHoverboard(board, this);
        return;
    case ButtonStates::Select:
        if (_currentThemeIndex >= 1) {
            ActivateTheme(board, _currentThemeIndex, true);
            OnChangedCurrentlyShownBoardModel();
        }
        BoardManager::SelectCurrentlyShownBoard(_screenContext);
        return;
    case ButtonStates::Trial:
        Trial();
        return;
    case ButtonStates::BuyWithInapp:
        if (_purchaseInProgress) return;
        _purchaseInProgress = true;
        PurchaseHandler::Instance().StartPurchaseBoardWithInapp(board, this);
        return;
    case ButtonStates::Unselect:
        DeactivateTheme(board, _currentThemeIndex);
        return;
    case ButtonStates::WatchVideo:
        if (_currentVideoState == VideoState::Failed) {
            _currentVideoState = VideoState::Loading;
            DrawWatchVideo();
            ++_videoCacheRetry;
        } else if (_currentVideoState == VideoState::Ready) {
            AdSystemManager::Show(AdLocations::BOARD_BUTTON_VIDEOS(), [this] { OnFinishedWatchingVideo(); });
        }
        return;
    case ButtonStates::GetNow:
        if (UIScreenController* controller = Controller()) controller->QueuePopup(UIScreens::WELCOME_PACK_POPUP);
        return;
    case ButtonStates::View:
        if (UIScreenController* controller = Controller()) controller->PushPopup(UIScreens::BOARD_BUNDLE_POPUP);
        return;
    case ButtonStates::LockedTheme:
    case ButtonStates::NoAvailableVideo:
        break;
    }
    SDebug::LogError("State " + std::string(boost::describe::enum_to_string(_activeState, "?")) + " is not handled");
}

void BoardSelectButton::Trial() {
    OvEventsManagerController* events = Events();
    IEventManager* active = events ? events->GetActiveEventManager(OvEventType::SpecialPowerBoard) : nullptr;
    if (!active) return;
    PlayerSave::SetPreviousBoardId(PlayerSave::currentBoardId());
    EventsSave::SetShouldRestoreItemAfterEvent(true);
    EventsSave::SetLastEventID(active->GetEventID());
    bool found = false;
    const BoardId eventBoard = active->GetEventValue<BoardId>(found);
    if (found) EventsSave::SetLastEventItemID(NameOf(eventBoard));
    OnChangedCurrentlyShownBoardModel();
    BoardManager::SelectCurrentlyShownBoard(_screenContext);
    if (events->HasTheCurrentEventBeenTried()) return;
    Celebrate(PlayerSave::currentBoardId(), BoardAbility::None);
    events->CurrentEventHasBeenTriedNow();
    if (found)
        Flurry::LogEventWithAParameter("Event Popup was shown", "Id",
                                       StringExtensions::ToUpperInvariant(NameOf(eventBoard)));
    // Tried now and ridden: the look turns to selected at once.
    OnChangedCurrentlyShownBoardModel();
}

void BoardSelectButton::ActivateTheme(BoardId board, int32_t themeIndex, bool allowSignatureAnimation) {
    const auto id = HoverboardThemes::GetThemeIdentifier(board, themeIndex - 1);
    BoardManager::SetThemeActive(board, id, true);
    Flurry::LogEventWithAParameter("Hoverboard Theme activated", "Id", boost::describe::enum_to_string(id, ""));
    OnChangedCurrentlyShownBoardModel();
    const HoverboardThemes::HoverboardTheme* theme = ThemeAt(board, themeIndex - 1);
    BoardManager::ChangeThemeActiveState(_screenContext,
                                         allowSignatureAnimation && theme ? theme->power : BoardAbility::None);
}

void BoardSelectButton::DeactivateTheme(BoardId board, int32_t themeIndex) {
    const auto id = HoverboardThemes::GetThemeIdentifier(board, themeIndex - 1);
    BoardManager::SetThemeActive(board, id, false);
    Flurry::LogEventWithAParameter("Hoverboard Theme deactivated", "Id", boost::describe::enum_to_string(id, ""));
    OnChangedCurrentlyShownBoardModel();
    BoardManager::ChangeThemeActiveState(_screenContext, BoardAbility::None);
}

// ---- purchase results

void BoardSelectButton::PurchaseSuccessful(bool isBoardTheme, int32_t themeIndex) {
    _purchaseInProgress = false;
    if (isBoardTheme) {
        BoardThemePurchaseSuccessful(themeIndex);
        // The store lists themes too: it rebuilds on its next showing.
        UI::WelcomePackManager::onStoreRefreshNeeded.Invoke();
    } else {
        BoardPurchaseSuccessful();
    }
    if (onPurchaseSuccessful) onPurchaseSuccessful();
}

void BoardSelectButton::BoardThemePurchaseSuccessful(int32_t themeIndex) {
    BoardManager::SelectCurrentlyShownBoard(_screenContext);
    const auto id = HoverboardThemes::GetThemeIdentifier(_boardId, themeIndex - 1);
    if (!BoardManager::IsThemeOwned(_boardId, id)) {
        SDebug::LogError("Purchased theme and current theme differ.");
        return;
    }
    ActivateTheme(_boardId, themeIndex, false);
    const HoverboardThemes::HoverboardTheme* theme = ThemeAt(_boardId, themeIndex - 1);
    Celebrate(PlayerSave::currentBoardId(), theme ? theme->power : BoardAbility::None);
    Flurry::LogEventWithAParameter("Hoverboard Theme bought", "Id", boost::describe::enum_to_string(id, ""));
}

void BoardSelectButton::BoardPurchaseSuccessful() {
    BoardManager::SelectCurrentlyShownBoard(_screenContext);
    Celebrate(_boardId, BoardAbility::None);
    std::string name = Localized(Record(_boardId).name);
    if (!name.empty()) name = StringExtensions::ToUpperInvariant(name.substr(0, 1)) + name.substr(1);
    Flurry::LogEventWithAParameter("Hoverboard bought", "Id", name);
    if (IsBoardOrThemeFree(_boardId, -1))
        Flurry::LogEventWithAParameter("Bread crumbs before purchasing the free hoverboard", "Total",
                                       std::to_string(UserSave::numberOfBreadCrumbsShownOnFrontPage()));
}

void BoardSelectButton::PurchaseFailure() {
    _purchaseInProgress = false;
    if (onPurchaseFailed) onPurchaseFailed();
}

// ---- videos

bool BoardSelectButton::VideoBoardShown() const {
    return Record(_boardId).unlockType == UnlockType::WatchVideo;
}

void BoardSelectButton::OnCachedVideo(const Tessal::Common::Ads::AdCacheSlotInfo*, bool, bool viewLimitReached) {
    if (!VideoBoardShown()) return;
    _currentVideoState = viewLimitReached ? VideoState::Failed : VideoState::Ready;
    if (_activeState == ButtonStates::WatchVideo) DrawWatchVideo();
}

void BoardSelectButton::OnFailedToCacheVideo(const Tessal::Common::Ads::AdCacheSlotInfo*) {
    if (!VideoBoardShown()) return;
    _currentVideoState = VideoState::Failed;
    if (_activeState == ButtonStates::WatchVideo) DrawWatchVideo();
}

void BoardSelectButton::OnFinishedWatchingVideo() {
    if (!VideoBoardShown()) return;
    const BoardId board = _boardId;
    Tessal::Common::Timer::Timer::ExecuteNextFrame([board] { Celebrate(board, BoardAbility::None); });
    BoardManager::UnlockBoard(board);
    BoardManager::SelectCurrentlyShownBoard(_screenContext);
    _didWatchVideo = true;
}

void BoardSelectButton::SendFlurryLogForBirthdayBoard() {
    _shouldLogWatchVideoData = false;
    const char* event = nullptr;
    if (_screenContext == ScreenContext::BoardScreen)
        event = "Birthday Board showed on Board screen";
    else if (_screenContext == ScreenContext::BoardPromotionPopup)
        event = "Birthday Board showed in popup";
    if (event)
        Flurry::LogEventWithSeveralParameters(event, "Number of retries;Did watch ad",
                                              std::to_string(_videoCacheRetry) + ";" + (_didWatchVideo ? "yes" : "no"));
    _didWatchVideo = false;
    _videoCacheRetry = 0;
}

// ---- stickers

void BoardSelectButton::UpdateSticker(BoardId board, int32_t themeIndex) {
    StickerType type = StickerType::None;
    if (themeIndex >= 1) {
        const auto id = HoverboardThemes::GetThemeIdentifier(board, themeIndex - 1);
        if (IsBoardOrThemeFree(board, themeIndex - 1) && !BoardManager::IsThemeOwned(board, id))
            type = StickerType::Gift;
    } else {
        const std::optional<BoardId> eventBoard = BoardManager::GetEventBoardType();
        const Info::Boards::Board& record = Record(board);
        if (BoardManager::IsBoardOwned(board))
            type = StickerType::None;
        else if (eventBoard == board && !Tried())
            type = StickerType::Event;
        else if (IsBoardOrThemeFree(board, -1))
            type = StickerType::Gift;
        else if (_shouldShowExpirationTimeForBoardBundleSale)
            type = StickerType::Limited;
        else if (eventBoard != board && (record.hasOnlineTimeLimit || LiveEvents::IsBoardAwardedInCurrentPeriod(board)))
            type = StickerType::Limited;
        else if (UI::WelcomePackManager::IsWelcomeBoardActive(board))
            type = StickerType::Limited;
    }
    SetSticker(type);
    if (type != StickerType::Limited) return;
    if (engine::ui::Sprite* backing = _backgroundSticker.get()) {
        // The birthday board's artwork leaves room on the left only.
        engine::Transform* t = backing->transform();
        if (board == BoardId::birthdayBoard01) {
            t->SetLocalPosition({-69, -30, 0});
            t->SetLocalRotation(engine::Quaternion::Euler({0, 0, 30}));
        } else {
            t->SetLocalPosition({68, -30, 0});
            t->SetLocalRotation(engine::Quaternion::identity());
        }
    }
}

void BoardSelectButton::SetSticker(StickerType type) {
    _sticker = type;
    SetActive(_backgroundSticker, type != StickerType::None);
    SetActive(_eventIcon, type == StickerType::Event);
    SetActive(_giftIcon, type == StickerType::Gift);
    SetActive(_limitedIcon, type == StickerType::Limited);
    const bool limited = type == StickerType::Limited;
    const engine::Color32 label =
        limited ? GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR : GlobalColors::GIFT_LABEL_COLOR;
    Tint(_eventIcon, label);
    Tint(_giftIcon, label);
    Tint(_limitedIcon, label);
    Tint(_backgroundSticker, limited ? GlobalColorsGenerated::DISCOUNT_STICKER_COLOR : GlobalColors::GIFT_COLOR);
}
