/*
 * Points the game at a social backend given by address, logs the player in and prints one line for
 * each outcome it hears of. Configure comes before the game starts and marks the session as
 * configured; without that mark Watch and Busy return at once. Watch subscribes to the events
 * first and then starts the first login. Busy is polled afterwards: besides telling whether to
 * wait, it starts the further logins, one after another. The subscriptions, the report flags and
 * the logins still to do live in one static State, which Stop clears.
 */
#include "app/backend/HeadlessSocial.h"

#include "app/backend/HeadlessTournament.h"
#include "app/backend/HeadlessWallClock.h"
#include "engine/loop/Event.h"
#include "engine/web/WebRequest.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/SocialManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/BuildConfiguration.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/gameover/GameOverScreen.h"
#include "ui/social/gameover/GameOverFriendsListHandler.h"
#include "ui/social/login/FreeStuffFBManager.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr auto kMostWait = std::chrono::seconds(15);

struct State {
    bool configured = false;
    // Carried from one Busy call to the next, so that the wait is measured over the whole polling
    // and not per call.
    std::optional<std::chrono::steady_clock::time_point> waitUntil;
    engine::Connection registered;
    engine::Connection stateChanged;
    Connection rewardPaid;
    Connection gameOverShown;
    Connection slideInShown;
    bool reportedLogin = false;
    bool reportedStrip = false;
    int loginsLeft = 0; // after the first
};

State& S() {
    static State state;
    return state;
}

// The first game over's friends strip, as the player sees it.
void ReportStrip() {
    // The strip is reached through the cached screen, its container and then the handler
    // component, and each may be absent. The flag is set only once the handler is found, so a game
    // over without a strip leaves the report to a later one.
    State& s = S();
    if (s.reportedStrip) return;
    const UIScreenController* controller = UIScreenController::Instance();
    const auto* screen =
        controller ? dynamic_cast<const GameOverScreen*>(controller->GetScreenFromCache(UIScreens::GAMEOVER_SCREEN))
                   : nullptr;
    const engine::GameObject* container = screen ? screen->_friendsListContainer.get() : nullptr;
    const auto* strip = container ? container->GetComponent<GameOverFriendsListHandler>() : nullptr;
    if (!strip) return;
    s.reportedStrip = true;
    int friends = 0, placeholders = 0, addFriends = 0, rank = 0;
    for (const GameOverFriendsListCell& cell : strip->content()) {
        if (cell.cellType == FriendsListCellType::Friend) ++friends;
        if (cell.cellType == FriendsListCellType::Dummy) ++placeholders;
        if (cell.cellType == FriendsListCellType::AddFriends) ++addFriends;
        // Rank 0 stands for unranked, which the printed line relies on: a ranked player with rank
        // 3 gives "ranked 3", a player cell without a rank gives "unranked".
        if (cell.cellType == FriendsListCellType::Player) rank = cell.isPlayerRanked ? cell.rank : 0;
    }
    std::printf("runner: game-over friends strip: the player %s, %d friends, %d placeholders%s\n",
                rank > 0 ? ("ranked " + std::to_string(rank)).c_str() : "unranked", friends, placeholders,
                addFriends > 0 ? ", an add-friends cell" : "");
}

} // namespace

std::string HeadlessSocial::AddressProblem(const std::string& address) {
    // The same rules as the tournament's address: https, a host, printable ASCII.
    return HeadlessTournament::AddressProblem(address);
}

bool HeadlessSocial::Configure(const Options& options) {
    if (options.address.empty()) return true;
    BuildConfiguration values = BuildConfiguration::Get();
    values.socialBackendUrl = options.address;
    BuildConfiguration::Replace(std::move(values));
    S().configured = true;
    // The first login is Watch's own, so three logins leave 2 here, while 1, 0 or a negative
    // number leaves none.
    S().loginsLeft = options.logins > 1 ? options.logins - 1 : 0;
    return true;
}

void HeadlessSocial::Watch() {
    State& s = S();
    if (!s.configured) return;
    SocialManager* social = SocialManager::instance();
    if (!social) return;
    s.registered = social->onRegisterUserCompleted.Subscribe([](bool ok) {
        const SocialManager* m = SocialManager::existing();
        if (ok && m && m->localUserId() > 0)
            std::printf("runner: social backend: registered as user %d\n", m->localUserId());
        else if (!ok)
            std::printf("runner: social backend: registration failed\n");
    });
    // The social network is for players past the age gate: the headless player
    // answers it as an adult who consents, as a player does at the popup.
    if (!Info::AgeRestriction::HasValidData()) {
        // Answered before the login below, which can be refused for an age-restricted player. Age
        // data that is already valid is left as it is.
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 5, 1, 0, 0, 0, DateTimeKind::Utc));
        Info::AgeRestriction::RegisterConsent(true);
        std::printf("runner: age gate answered as an adult\n");
    }
    // The login goes the free-stuff card's way: the one-time reward is paid once the
    // friends are consolidated, and never again.
    s.stateChanged = social->facebookStateChanged.Subscribe([] {
        const SocialManager* m = SocialManager::existing();
        State& st = S();
        // The state may change several times in one login; only the first success or error is
        // printed. Busy clears the flag before it starts another login.
        if (!m || st.reportedLogin) return;
        if (m->facebookState() == SocialManager::FacebookState::LoggedIn) {
            st.reportedLogin = true;
            std::printf("runner: social network: logged in\n");
        } else if (m->facebookState() == SocialManager::FacebookState::Error) {
            st.reportedLogin = true;
            std::printf("runner: social network: login failed\n");
        }
    });
    s.rewardPaid = FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
        [](FacebookRewardsInfo::FacebookRewardType, int32_t coins) {
            std::printf("runner: social-login reward paid: %d coins\n", coins);
        });
    s.gameOverShown = GameOverScreen::onGameOverScreenShown.Subscribe([] { ReportStrip(); });
    // A login that had nothing to pay says so with the connected banner.
    s.slideInShown = UIScreenController::OnSlideInShown.Subscribe([](const SlideIn& shown) {
        if (shown.type == SlideInType::Facebook && shown.facebookState == FacebookSlideInState::ConnectSucceeded)
            std::printf("runner: social network: connected, no reward to pay\n");
    });
    // Started after the subscriptions above, so that an outcome that arrives during the call
    // itself is still reported.
    if (!FreeStuffFBManager::instance().FacebookLoginClicked())
        std::printf("runner: social network: no login (the player is age-restricted or one runs)\n");
}

bool HeadlessSocial::Busy() {
    State& s = S();
    if (!s.configured) return false;
    const SocialManager* m = SocialManager::existing();
    const bool busy = (m && m->isRunningFacebookLogin) || engine::WebRequests::activeCount() > 0;
    // Another login needs the previous one to have been reported and to have succeeded: after an
    // error the player is not logged in, so the logins that remain are not tried. With loginsLeft
    // at 2, two later polls pass this test, each after a login has ended, and bring it to 0.
    if (!busy && s.loginsLeft > 0 && s.reportedLogin && m && m->facebookIsLoggedIn() &&
        !FreeStuffFBManager::facebookLoginRunning()) {
        // The previous login has ended, its payout action has run: out, and in again
        // the free-stuff card's way.
        --s.loginsLeft;
        // Cleared before the logout, so that the state changes from here on can report the new
        // login.
        s.reportedLogin = false;
        SocialManager::instance()->FacebookLogout();
        std::printf("runner: social network: logged out, logging in again\n");
        if (!FreeStuffFBManager::instance().FacebookLoginClicked())
            std::printf("runner: social network: no login (the player is age-restricted or one runs)\n");
        // Reports busy without asking the wait helper, as a login has just been requested; the
        // next poll looks at its real state.
        return true;
    }
    return headless::WaitOnService(busy, s.waitUntil, kMostWait);
}

// Puts every field back to its initial value, so a Watch after this does nothing until Configure
// has run again.
void HeadlessSocial::Stop() {
    State& s = S();
    s.registered = {};
    s.stateChanged = {};
    s.rewardPaid = {};
    s.gameOverShown = {};
    s.slideInShown = {};
    s.reportedLogin = false;
    s.reportedStrip = false;
    s.configured = false;
    s.loginsLeft = 0;
    s.waitUntil.reset();
}
