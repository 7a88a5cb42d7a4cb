#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "ui/framework/controller/IGameOverSequence.h"
#include "ui/framework/screens/RunStartScreen.h"
#include "ui/ingame/gameover/GameOverBottomLayout.h"
#include "ui/ingame/gameover/GameOverCharacterDay.h"
#include "ui/ingame/gameover/GameOverDoubleCoinsBadge.h"
#include "ui/ingame/gameover/GameOverInterstitialSlots.h"
#include "ui/ingame/gameover/GameOverRatingPrompt.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// "GameOverScreen": the screen after every run. As it first shows a run it keeps a strictly
// better score (with the coin bonus) as the high score, queues its celebration and
// reports it; the controller then has it show the run's score and, at once or once
// the celebration has closed, pay the run's coins (once per game over) and count the
// score, the collected coins and the bonus up (1.2 s, then 0.3 to 2 s by the coins;
// a tap cuts it short). The count's end may queue the rating popup and show the
// game-over interstitial on its slot pattern. Three tabs (game over, leaderboard,
// tournament): the other two's contents come from their own templates, made as the
// screen is set up and anchored to the area below the tabs, which keeps clear of a
// notch and a home indicator. The bottom area holds the double-up video banner, the
// double-coins purchase banner or the friends list, and the middle area rests on it.
// A character's event day decorates the game-over tab while no popup is up; after the
// payout the letters event's popup or the social login's reward or invitation may
// follow. The play button starts the next run. Shown
// again for the same run (back from another screen) it neither tells nor pays it
// twice. The top bar's coins are locked and count with the screen's.
// Main thread only.
namespace UI::Generic::Layout {
class HorizontalLayout;
}
class BreadCrumbHelper;
class UIButtonOverlayOff;
class ScoreCounterSoundPlayer;

class GameOverScreen : public RunStartScreen, public IGameOverSequence {
public:
    enum class ActiveTabState : int32_t { GameOver = 0, LeaderBoard = 1, ZurEra = 2 };

    static constexpr const char* GAMEOVER_SCREEN_DEBUG_TAG = "[GameOver Screen]: ";
    static constexpr const char* SCREEN_FLURRY_NAME = "GameoverUI";
    static constexpr float STACKED_FRIEND_LIST_Y_POS = GameOverBottomLayout::STACKED_FRIEND_LIST_Y_POS;
    static constexpr float DEFAULT_FRIEND_LIST_Y_POS = GameOverBottomLayout::DEFAULT_FRIEND_LIST_Y_POS;
    static constexpr float TALLEST_ASPECT_RATIO = GameOverBottomLayout::TALLEST_ASPECT_RATIO;
    static constexpr float WIDEST_ASPECT_RATIO = GameOverBottomLayout::WIDEST_ASPECT_RATIO;
    static constexpr float TALLEST_ASPECT_OFFSET = GameOverBottomLayout::TALLEST_ASPECT_OFFSET;
    static constexpr float WIDEST_ASPECT_OFFSET = GameOverBottomLayout::WIDEST_ASPECT_OFFSET;
    static constexpr int32_t GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT = 500;
    static constexpr uint32_t DEFAULT_COUNTER_EXPIRE_TIME = GameOverInterstitialSlots::DEFAULT_COUNTER_EXPIRE_TIME;
    static constexpr uint32_t DEFAULT_TOTAL_SHOW_SLOTS = GameOverInterstitialSlots::DEFAULT_TOTAL_SHOW_SLOTS;
    static constexpr uint32_t DEFAULT_ACTIVE_SHOW_SLOT = GameOverInterstitialSlots::DEFAULT_ACTIVE_SHOW_SLOT;
    static constexpr const char* INTERSTITIAL_GAMEOVER_COUNTER_EXPIRE_TIME =
        GameOverInterstitialSlots::INTERSTITIAL_GAMEOVER_COUNTER_EXPIRE_TIME;
    static constexpr const char* INTERSTITIAL_GAMEOVER_TOTAL_SHOW_SLOTS =
        GameOverInterstitialSlots::INTERSTITIAL_GAMEOVER_TOTAL_SHOW_SLOTS;
    static constexpr const char* INTERSTITIAL_GAMEOVER_ACTIVE_SHOW_SLOT =
        GameOverInterstitialSlots::INTERSTITIAL_GAMEOVER_ACTIVE_SHOW_SLOT;
    static constexpr const char* RATING_POPUP_ENABLED_ONLINESETTINGS_KEY =
        GameOverRatingPrompt::RATING_POPUP_ENABLED_ONLINESETTINGS_KEY;
    static constexpr bool RATING_POPUP_ENABLED_DEFAULT_VALUE = GameOverRatingPrompt::RATING_POPUP_ENABLED_DEFAULT_VALUE;
    static constexpr const char* RATING_POPUP_RUN_LIMIT_ONLINESETTINGS_KEY =
        GameOverRatingPrompt::RATING_POPUP_RUN_LIMIT_ONLINESETTINGS_KEY;
    static constexpr int32_t RATING_POPUP_RUN_LIMIT_DEFAULT_VALUE =
        GameOverRatingPrompt::RATING_POPUP_RUN_LIMIT_DEFAULT_VALUE;
    static constexpr const char* DOUBLE_COINS_PRODUCT_ID = "com.tessal.orvanes.doublecoins";
    static constexpr const char* DOUBLE_COINS_VIDEO_COOLDOWN = "doublecoinsvideo";
    static constexpr const char* DOUBLE_COINS_VIDEO_PAYOUT_CAP_KEY = "DoubleCoinsVideoPayoutCap";
    static constexpr int32_t DOUBLE_COINS_VIDEO_PAYOUT_CAP_DEFAULT = 3000;

    static inline Event<> onGameOverScreenShown;
    static inline Event<> onCountUpStarted;
    static inline Event<float> onBottomElementsSetup;
    // Raised once the tabs and the tab area have made room for a notch and a home indicator.
    static inline Event<> onAnchorsUpdated;
    Event<ActiveTabState> onTabChanged;

    // ---- template values
    engine::Ref<engine::GameObject> _gameOverTabActive, _gameOverTabInactive;
    engine::Ref<engine::GameObject> _leaderboardTabActive, _leaderboardTabInactive;
    engine::Ref<engine::GameObject> _zurEraTabActive, _zurEraTabInactive;
    engine::Ref<engine::GameObject> _gameOverContent, _leaderboardContent, _zurEraContent;
    // The leaderboard's and the tournament's contents, made under their tab's content
    // as the screen is set up and anchored to the area below the tabs; none leaves
    // the tab empty.
    engine::Ref<engine::GameObject> _leaderboardContentTemplate, _zurEraContentTemplate;
    engine::Ref<engine::ui::Widget> _tabAreaBackground;
    // The tabs' row at the top.
    engine::Ref<engine::ui::Widget> _topContainer;
    engine::Ref<engine::GameObject> _leaderboardNotification, _zurEraNotification;
    engine::Ref<engine::ui::Label> _topScoreLabel;
    engine::Ref<engine::ui::Label> _scoreLabel;
    engine::Ref<engine::ui::Label> _coinsLabel;
    engine::Ref<engine::ui::Label> _collectedCoinLabel;
    // The collected coins' label and the coin icon side by side, realigned as the count changes.
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _coinsHorizontalLayout;
    // Shown on the game-over tab while the selected character earns an event's multiplier.
    engine::Ref<engine::GameObject> _characterDayEffects;
    engine::Ref<engine::GameObject> _doubleUpPanel;
    engine::Ref<engine::ui::Label> _doubleUpValueLabel;
    engine::Ref<engine::GameObject> _doubleCoinsPanel;
    engine::Ref<engine::ui::Label> _doubleCoinsButtonLabel, _doubleCoinsBannerTitle, _doubleCoinsActiveLabel;
    engine::Ref<engine::ui::Widget> _playButtonFill;
    engine::Ref<UIButtonOverlayOff> _playButtonOverlayOff;
    // The area between the coins and the bottom area: its bottom edge rests on the
    // friends list, else on the purchase banner, else on the double-up banner.
    engine::Ref<engine::ui::Widget> _middleAnchor;
    engine::Ref<engine::Transform> _doubleCoinsBanner, _doubleUpBanner;
    engine::Ref<engine::GameObject> _doubleCoinsActive;
    // The owned badge's star and its animations, played every 5 s while the badge shows.
    engine::Ref<engine::GameObject> _doubleCoinsActiveStar;
    std::vector<engine::Ref<engine::Animation>> _doubleCoinActiveStarElements;
    engine::Ref<engine::GameObject> _friendsListContainer;
    engine::Ref<engine::ui::Label> _playButtonLabel;
    engine::Ref<engine::ui::Label> _homeButtonLabel;
    engine::Ref<engine::ui::Label> _boostsButtonLabel;
    // The badge that follows the tabs (the tournament sticker shows on the leaderboard tab).
    engine::Ref<BreadCrumbHelper> _breadcrumb;
    ActiveTabState _initialTab = ActiveTabState::GameOver;

    GameOverScreen() = default;
    GameOverScreen(const GameOverScreen& other);

    void Init() override;
    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override;
    void OnEnable() override;
    void OnDestroy() override;

    // The leaderboard's and the tournament's tab contents and the friends strip's
    // cells, made once.
    void MakeParts() override;
    void SetupBeforeMysteryBox() override;
    void SetupAfterMysteryBox() override;
    // Shows the final values at once and completes; nothing while no count-up runs.
    void StopCoinsCountUp();

    void GameOverTabTapped() { ChangeTab(ActiveTabState::GameOver, false); }
    void LeaderboardTabTapped() { ChangeTab(ActiveTabState::LeaderBoard, false); }
    void ZurEraTabTapped() { ChangeTab(ActiveTabState::ZurEra, false); }
    void ChangeTab(ActiveTabState newTab, bool overrideChange);
    ActiveTabState activeTab() const { return _currentActiveTab; }
    void LogOnHomeClicked();
    void LogOnBoostsClicked();
    void LogOnPlayClicked();
    // Reloads the friends strip while the game-over tab shows it.
    void ReloadFriends();
    // The play button: logged, then a new run.
    void PlayClicked();
    void OnDoubleCoinsClicked();
    void WatchDoubleUpVideo();
    // What a watched double-up video does: pays the coins and counts them in.
    std::function<void()> DoubleUpWatched(int32_t payout);

    // Width over the height without the safe-area bands; 0 on a screen without a size.
    static float GetScreenAspect() { return GameOverBottomLayout::GetScreenAspect(); }
    static bool IsTallAspect() { return GameOverBottomLayout::IsTallAspect(); }
    static float CalculateModelOffset() { return GameOverBottomLayout::CalculateModelOffset(); }
    // The run's coins paid again, from 500 up to the online cap (below 1: no cap).
    static int32_t DoubleUpPayout(int32_t coins);
    static int32_t DoubleUpPayoutCap();
    // The count-up's seconds after its wait, by the coins counted.
    static float CountTime(int32_t coins);
    // Every rule but the completed run count being due.
    static bool ShouldQueueRatingPopup() { return GameOverRatingPrompt::ShouldQueueRatingPopup(); }
    // Counts an eligible check (no popup queued, an interstitial cached) and answers
    // whether the counter sits on the active slot.
    bool IsAllowedToShowInterstitial() { return m_interstitialSlots.IsAllowedToShowInterstitial(); }
    bool SetupDoubleUpBanner(int32_t coinsCollectedTotal, bool forceShow);

    // The figures of the last game over.
    int32_t scoreFrom() const { return _scoreFrom; }
    int32_t scoreTo() const { return _scoreTo; }
    int32_t collectedCoins() const { return _collectedCoinsTo; }
    bool isNewHighscore() const { return _isNewHighscore; }
    bool countingUpCoins() const { return _countingUpCoins; }
    bool starAnimationRunning() const { return m_badge.starRunning(); }
    int32_t interstitialCounter() const { return m_interstitialSlots.counter(); }
    const OrderedMap<std::string, std::string>& doubleCoinsVideoResultParams() const {
        return _doubleCoinsVideoResultParams;
    }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(GameOverScreen, _gameOverTabActive, _gameOverTabInactive, _leaderboardTabActive,
                      _leaderboardTabInactive, _zurEraTabActive, _zurEraTabInactive, _gameOverContent,
                      _leaderboardContent, _zurEraContent, _leaderboardNotification, _zurEraNotification,
                      _doubleUpPanel, _doubleCoinsPanel, _doubleCoinsActive, _doubleCoinsActiveStar,
                      _friendsListContainer, _characterDayEffects, _doubleCoinActiveStarElements, _topScoreLabel,
                      _scoreLabel, _coinsLabel, _collectedCoinLabel, _doubleUpValueLabel, _playButtonLabel,
                      _homeButtonLabel, _boostsButtonLabel, _doubleCoinsButtonLabel, _doubleCoinsBannerTitle,
                      _doubleCoinsActiveLabel, _breadcrumb, _tabAreaBackground, _topContainer, _playButtonFill,
                      _coinsHorizontalLayout, _playButtonOverlayOff, _middleAnchor, _doubleCoinsBanner,
                      _doubleUpBanner);

private:
    engine::Routine CountUp();
    engine::Routine CountUpDoubleCoinsVideo(int32_t coinsToPayout);
    void CountUpCompleted();
    void ReleaseTopBarCoins();
    void HandleSafeArea();
    void OnTabChanged(ActiveTabState newTab);
    void UpdateNotificationStickers();
    void SetUpEventUIElements();
    void HideEventDecorationsIfPopupIsUp();
    void OnPopupClosed(const std::string& popupName);
    // Asks for the social login's reward, or invites to log in every few game overs.
    void OfferSocialLogin();
    // A friend passed since the session began (the celebration's brag rule).
    static bool HasBeatenAFriend();
    void SetupBottomElements();
    void OnLastPopupClosed();
    void SetCollectedCoins(int32_t coins);
    void SetScore(int32_t score);
    void LogError(std::string_view text) const;

    int32_t _scoreFrom = 0;
    int32_t _scoreTo = 0;
    int32_t _coinboxFrom = 0;
    int32_t _coinboxTo = 0;
    int32_t _collectedCoinsTo = 0;
    int32_t _coinsConvertedToScore = 0;
    // Game overs since this screen last invited the player to log in.
    int32_t _facebookShowCounter = 2;
    // The completed-run count of the game over last paid; none yet.
    int32_t _paidRunCount = -1;
    // The completed-run count of the game over last shown; none yet.
    int32_t _shownRunCount = -1;
    bool _isNewHighscore = false;
    bool _partsMade = false;
    bool _hasBeenSetupAfterAGame = false;
    bool _countingUpCoins = false;
    bool _hasDoubledCoinsThisRun = false;
    bool _hasSeenLeaderboardTab = false;
    bool _hasSeenZurEraTab = false;
    bool _firstBannerShowAttempt = false;
    ActiveTabState _currentActiveTab = ActiveTabState::GameOver;
    engine::RoutineHandle _countUpRoutine;
    OrderedMap<std::string, std::string> _doubleCoinsVideoAttemptParams;
    OrderedMap<std::string, std::string> _doubleCoinsVideoResultParams;
    engine::Ref<ScoreCounterSoundPlayer> _scoreCounterSoundPlayer;
    // The parts, after the template values they refer to.
    GameOverInterstitialSlots m_interstitialSlots{GAMEOVER_SCREEN_DEBUG_TAG};
    GameOverDoubleCoinsBadge m_badge{{_doubleCoinsActive, _doubleCoinsActiveStar, _doubleCoinActiveStarElements}};
    GameOverCharacterDay m_characterDay{_characterDayEffects};
    GameOverBottomLayout m_bottom{
        {_friendsListContainer, _doubleCoinsPanel, _doubleCoinsBanner, _doubleUpBanner, _middleAnchor}};
    Connection _tabChanged;
    Connection _breadcrumbTab;
    Connection _purchaseSuccess;
    Connection _videoDismissed;
    // While the screen shows.
    Connection _lastPopupClosed, _popupShown, _popupClosed, _applicationResumed, _friendsChanged, _eventStarted,
        _eventFinished;
};
