#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// The tabs under the friends, leaderboard and tournament screens. An age-restricted
// player has no crew: the friends tab is hidden.
class FriendsFooter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _menuLabel, _friendsLabel, _leaderboardLabel, _zureraLabel;
    engine::Ref<engine::GameObject> _collectButton;

    FriendsFooter() = default;
    FriendsFooter(const FriendsFooter& other) = default;

    // The footer with its four tabs at the bottom of `screen`.
    static FriendsFooter* Create(engine::GameObject& screen);

protected:
    ENGINE_REFERENCES(FriendsFooter, _menuLabel, _friendsLabel, _leaderboardLabel, _zureraLabel, _collectButton);
    void OnEnable() override;
};
