#pragma once
#include "engine/scene/Object.h"
#include "ui/framework/helpers/RefParts.h"

#include <functional>
#include <memory>

// The social-network login started from a friends list. For its duration the
// owner's answer replaces the housekeeping payout action (run once the friends are
// consolidated): per owner it pays the one-time reward, shows the connected
// slide-in or the promotion popup, and reloads the list. A failed login shows the
// failure slide-in once; a refused one (age restriction, a login already running)
// is undone at once, unless this owner's own earlier login still runs. The default
// payout action is back whenever the flow is idle.
class FacebookListLogin {
public:
    enum class Owner {
        LeaderboardScreen,      // and the friends screen
        GameOverLeaderboardTab, // pushes the promotion popup while the reward is unpaid
        GameOverFriendsList,
        GameOverLeaderboard,
    };

    FacebookListLogin(Owner owner, std::function<void()> reload);
    ~FacebookListLogin();
    FacebookListLogin(const FacebookListLogin&) = delete;
    FacebookListLogin& operator=(const FacebookListLogin&) = delete;

    // False when the social manager refused to start a login.
    bool FacebookClicked();
    // The owner was hidden or disabled while a login ran.
    void OnOwnerHidden();
    bool facebookLoginRunning() const;

    // The list owner's own FacebookClicked for as long as the owner lives; false after.
    template <class ListOwner>
    static std::function<bool()> ClickedBy(ListOwner& owner) {
        const engine::Ref<ListOwner> self(&owner);
        return [self] {
            ListOwner* alive = self.get();
            return alive && alive->FacebookClicked();
        };
    }
    // The list owner's own ReloadFriends for as long as the owner lives: what a login
    // reloads it with, and what it follows the friends changes with.
    template <class ListOwner>
    static std::function<void()> ReloadOf(ListOwner& owner) {
        return refparts::WhileAlive<&ListOwner::ReloadFriends>(owner);
    }

private:
    struct State;
    static void FacebookStatusChanged(const std::shared_ptr<State>& state, bool success);
    static void OnFacebookLoginResult(const std::shared_ptr<State>& state, bool loggedIn);
    std::shared_ptr<State> _state;
};
