#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// The sticker of a menu button, whose meaning depends on the button's location: a
// collectible award, a running special event, a free board or outfit, the daily
// gift or a sale in the shop, a video for keys, the weekly social gift, a
// tournament result, a character to collect. Each state shows one icon and tints
// the sticker; without a sticker the button's ordinary notification shows. It is
// re-evaluated when enabled, when a special event starts or changes, once after
// the application comes back from pause or regains focus, when the store's
// products arrive (the shop), when a video is cached or fails to (earn coins),
// when the first-purchase bonus ends and, on the game-over screen, when its tab
// changes. An event's end hides the sticker until the next evaluation. Main thread
// only.

class BreadCrumbHelper : public engine::Behaviour {
public:
    enum class BreadCrumbLocations : int32_t {
        meButton = 0,
        shopButton = 1,
        hoverboardsButton = 2,
        charactersButton = 3,
        upgradesFooter = 4,
        upgradesScroll = 5,
        earnCoinsFooterButton = 6,
        earnCoinsVideoButton = 7,
        mysteryBoxPrizeList = 8,
        awardsButton = 9,
        friendsButton = 10,
        zurEraButton = 11,
        zurEraTab = 12,
        facebookGiftButton = 13,
        characterCollectButton = 14,
    };
    BOOST_DESCRIBE_NESTED_ENUM(BreadCrumbLocations, meButton, shopButton, hoverboardsButton, charactersButton,
                               upgradesFooter, upgradesScroll, earnCoinsFooterButton, earnCoinsVideoButton,
                               mysteryBoxPrizeList, awardsButton, friendsButton, zurEraButton, zurEraTab,
                               facebookGiftButton, characterCollectButton)
    enum class BreadCrumbStates : int32_t {
        inactive = 0,
        giftCharacter = 1,
        giftBoard = 2,
        boardEventActive = 3,
        expiredLimitedCharacter = 4,
        biggerJackpot = 5,
        earnKeys = 6,
        collectAward = 7,
        expiredLimitedBoard = 8,
        zurEra = 9,
        characterDay = 10,
        facebookGift = 11,
        sale = 12,
        specialSale = 13,
        collectableCharacter = 14,
        dailyGift = 15,
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _sticker, _stickerShadow, _giftIcon, _earnKeysIcon, _eventIcon, _awardIcon,
        _zurEraIcon, _collectableCharacterIcon;
    engine::Ref<engine::GameObject> _notification;
    engine::Ref<engine::GameObject> _discount;
    BreadCrumbLocations _currentLocation = BreadCrumbLocations::meButton;

    BreadCrumbHelper() = default;

    void SetupBreadCrumbState();
    // The game-over screen's tab changed to `tab` (0 game over, 1 leaderboard, 2 tournament).
    void SetupBreadCrumbStateGameOverTab(int32_t tab);
    bool IsAnyBreadCrumbActive() const { return _drawn._currentState != BreadCrumbStates::inactive; }
    BreadCrumbStates currentState() const { return _drawn._currentState; }
    static bool ShouldShowBoardsGiftSticker();
    static bool ShouldShowCharactersGiftSticker();
    static bool ShouldShowCollectableCharacterSticker();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    ENGINE_REFERENCES(BreadCrumbHelper, _sticker, _stickerShadow, _giftIcon, _earnKeysIcon, _eventIcon, _awardIcon,
                      _zurEraIcon, _collectableCharacterIcon, _notification, _discount);

private:
    void ApplyLocationRule();
    void ShopRule();
    void TournamentRule();
    void Draw() { Draw(_drawn._currentState); }
    void Draw(BreadCrumbStates shown);
    void OnResumedWithoutEvent();

    // What it shows and where the screens stand; a copy starts inactive and evaluates afresh.
    struct Drawn {
        BreadCrumbStates _currentState = BreadCrumbStates::inactive;
        bool _biggerJackpotScrolled = false;
        bool _isApplicationResuming = false;
        int32_t _gameOverTab = 0;
    };
    engine::FreshInCopies<Drawn> _drawn;
    engine::Subscription _resumed;
    engine::Subscription _productsDone;
    engine::Subscription _bonusInactive;
    engine::Subscription _eventStarted, _eventChanged, _eventFinished;
    engine::Subscription _videoCached, _videoFailed;
};
