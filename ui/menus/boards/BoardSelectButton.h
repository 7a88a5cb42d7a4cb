#pragma once
#include <boost/describe/enum.hpp>

#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/Boards.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/buttons/ButtonColorScheme.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UI::Generic::Layout {
class Layout;
}
namespace Tessal::Common::Ads {
class AdCacheSlotInfo;
}
class UIButtonOverlayOff;

// The action button under a shown hoverboard: it follows the board (and custom
// theme) its screen shows, picks one of ten states from ownership, unlock type,
// running events and offers, draws that state's look and acts on a click: buy
// for coins or keys, select, try an event board, buy for money, take a theme
// off, watch a video, open the welcome pack or the board bundle. A purchase in
// progress ignores further clicks until the purchase handler reports back.
class BoardSelectButton : public engine::Behaviour, public IBoardSelectButton {
public:
    using BoardId = Info::Boards::BoardId;
    using ScreenContext = Data::Managers::BoardManager::ScreenContext;

    enum class ButtonStates : int32_t {
        Buy = 0,
        Select = 1,
        Trial = 2,
        BuyWithInapp = 3,
        Unselect = 4,
        LockedTheme = 5,
        WatchVideo = 6,
        GetNow = 7,
        NoAvailableVideo = 8,
        View = 9,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ButtonStates, Buy, Select, Trial, BuyWithInapp, Unselect, LockedTheme, WatchVideo,
                               GetNow, NoAvailableVideo, View)
    enum class StickerType : int32_t { None = 0, Event = 1, Limited = 2, Gift = 3 };
    enum class VideoState : int32_t { Ready = 0, Failed = 1, Loading = 2 };

    static constexpr const char* TEXT_PROGRESS = "{0} / {1}";

    // ---- template values (the spacer and the get-now content may be absent)
    engine::Ref<engine::GameObject> _buy;
    engine::Ref<engine::ui::Label> _priceLabel;
    engine::Ref<engine::GameObject> _keySprite, _coinSprite;
    engine::Ref<UI::Generic::Layout::Layout> _buyLayout;
    engine::Ref<engine::GameObject> _select;
    engine::Ref<engine::ui::Label> _labelSelected;
    engine::Ref<engine::GameObject> _watchVideo;
    engine::Ref<engine::GameObject> _videoSprite;
    engine::Ref<engine::GameObject> _loadingSprite, _spacingSprite;
    engine::Ref<engine::ui::Label> _watchVideoLabel, _watchVideoSubLabel;
    engine::Ref<UI::Generic::Layout::Layout> _watchVideoLayout, _watchVideoLabelLayout;
    engine::Ref<engine::GameObject> _lockedBoardContent;
    engine::Ref<engine::ui::Label> _progressLabel;
    engine::Ref<engine::ui::Sprite> _tokenSprite;
    engine::Ref<UI::Generic::Layout::Layout> _lockedBoardLayout;
    engine::Ref<engine::GameObject> _trial;
    engine::Ref<engine::ui::Label> _labelTry;
    engine::Ref<engine::GameObject> _buyWithInapp;
    engine::Ref<engine::ui::Label> _labelBuyWithInapp;
    engine::Ref<engine::GameObject> _unselect;
    engine::Ref<engine::ui::Label> _labelUnselect;
    engine::Ref<engine::GameObject> _lockedThemeContent;
    engine::Ref<engine::GameObject> _lockedKeySprite, _lockedCoinSprite;
    engine::Ref<engine::ui::Label> _notAvailableThemeAmount, _notAvailableThemeFeedback;
    engine::Ref<UI::Generic::Layout::Layout> _themeToplayout, _themeBottomLayout;
    engine::Ref<engine::GameObject> _getNowContent;
    engine::Ref<engine::GameObject> _viewContent;
    engine::Ref<engine::ui::Label> _viewLabel;
    engine::Ref<engine::ui::Sprite> _backgroundSticker;
    engine::Ref<engine::ui::Sprite> _eventIcon, _giftIcon, _limitedIcon;

    std::function<void()> onPurchaseSuccessful;
    std::function<void()> onPurchaseFailed;

    BoardSelectButton() = default;
    BoardSelectButton(const BoardSelectButton& other);

    // The button's template, the one the board screen uses, made under the parent.
    static engine::GameObject* BuildTemplate(engine::GameObject& parent);
    void InitButton(ScreenContext context);
    void OnChangedCurrentlyShownBoardModel();
    void UpdateCurrentThemeIndex();
    void SetCurrentThemeIndex(int32_t index) { _currentThemeIndex = index; }
    void OnClick();
    bool DoesCurrentBoardMatchEvent() const;
    void UpdateSticker(BoardId board, int32_t themeIndex);
    void SetSticker(StickerType type);
    // From the purchase handler; a theme index counts from 1, as on the screen.
    void PurchaseSuccessful(bool isBoardTheme, int32_t themeIndex) override;
    void PurchaseFailure() override;

    void OnCachedVideo(const Tessal::Common::Ads::AdCacheSlotInfo* slot, bool wasAlreadyCached, bool viewLimitReached);
    void OnFailedToCacheVideo(const Tessal::Common::Ads::AdCacheSlotInfo* slot);
    void OnFinishedWatchingVideo();

    ButtonStates activeState() const { return _activeState; }
    VideoState videoState() const { return _currentVideoState; }
    StickerType sticker() const { return _sticker; }
    bool purchaseInProgress() const { return _purchaseInProgress; }
    BoardId shownBoard() const { return _boardId; }
    int32_t currentThemeIndex() const { return _currentThemeIndex; }

    static bool IsBoardOrThemeFree(BoardId board, int32_t themeIndex);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(BoardSelectButton, _buy, _priceLabel, _keySprite, _coinSprite, _buyLayout, _select,
                      _labelSelected, _watchVideo, _videoSprite, _loadingSprite, _spacingSprite, _watchVideoLabel,
                      _watchVideoSubLabel, _watchVideoLayout, _watchVideoLabelLayout, _lockedBoardContent,
                      _progressLabel, _tokenSprite, _lockedBoardLayout, _trial, _labelTry, _buyWithInapp,
                      _labelBuyWithInapp, _unselect, _labelUnselect, _lockedThemeContent, _lockedKeySprite,
                      _lockedCoinSprite, _notAvailableThemeAmount, _notAvailableThemeFeedback, _themeToplayout,
                      _themeBottomLayout, _getNowContent, _viewContent, _viewLabel, _backgroundSticker, _eventIcon,
                      _giftIcon, _limitedIcon);

private:
    void SetButtonState(ButtonStates state);
    // The locked board's content hidden, the button in its type and normal or selected.
    void UnlockedLook(ButtonType type, bool selected);
    void GreenLook();
    void BlueSelectedLook();
    void BlueUnselectLook();
    void LockedBoardLook();
    void DrawWatchVideo();
    void ActivateTheme(BoardId board, int32_t themeIndex, bool allowSignatureAnimation);
    void DeactivateTheme(BoardId board, int32_t themeIndex);
    void BoardThemePurchaseSuccessful(int32_t themeIndex);
    void BoardPurchaseSuccessful();
    void SendFlurryLogForBirthdayBoard();
    void Trial();
    bool VideoBoardShown() const;

    BoardId _boardId = BoardId::normal;
    int32_t _currentThemeIndex = 0;
    engine::Ref<UIButtonOverlayOff> _uiButtonOverlayOff;
    bool _purchaseInProgress = false;
    bool _hasInited = false;
    bool _shouldShowEventIndicatorsForTryBoardsEvent = false;
    bool _shouldShowEventIndicatorsForBuyLimitedBoardsEvent = false;
    bool _shouldShowExpirationTimeForBoardBundleSale = false;
    int32_t _videoCacheRetry = 0;
    bool _didWatchVideo = false;
    bool _shouldLogWatchVideoData = false;
    VideoState _currentVideoState = VideoState::Ready;
    ScreenContext _screenContext = ScreenContext::BoardScreen;
    ButtonStates _activeState = ButtonStates::Buy;
    StickerType _sticker = StickerType::None;
    struct Connections {
        engine::Subscriptions list;
    } _connections;
};
