#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// Two behaviours of the game-over screen's template. GameOverTabHelper gives the
// leaderboard and tournament tab buttons their selected or unselected look and puts
// the tournament country's flag on the tournament tab, shifting its label to make
// room. GameOverOfflineHelper sits on the login part of the friends area: off iOS
// it removes the game-center button and centres the social-network button; it fades
// the two icons and switches the social-network button's touch area. Main thread
// only.

class GameOverTabHelper : public engine::Behaviour {
public:
    static constexpr float ZURERA_LABEL_PIXEL_OFFSET_X = 14.0f;
    static constexpr float ZURERA_LABEL_PIXEL_OFFSET_Y = -2.0f;

    // ---- template values
    engine::Ref<engine::GameObject> _leaderboardTabActive, _leaderboardTabInactive;
    engine::Ref<engine::GameObject> _zureraTabActive, _zureraTabInactive;
    engine::Ref<engine::ui::Label> _leaderboardTabLabel, _zureraTabLabel;
    engine::Ref<engine::ui::Sprite> _zureraTabFlag;

    // The leaderboard's look; the titles and the flag come with OnEnable, which follows at once.
    void Awake() override { ApplyLook(true); }
    void OnEnable() override { RefreshFlag(); }
    void LeaderboardTapped();
    void ZurEraTapped();
    void RefreshFlag();

protected:
    ENGINE_REFERENCES(GameOverTabHelper, _leaderboardTabActive, _leaderboardTabInactive, _zureraTabActive,
                      _zureraTabInactive, _leaderboardTabLabel, _zureraTabLabel, _zureraTabFlag);

private:
    void ApplyLook(bool leaderboard);
};

class GameOverOfflineHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::GameObject> FacebookLoginButton;
    engine::Ref<engine::GameObject> GameCenterLoginButton;
    engine::Ref<engine::ui::Sprite> FacebookIcon;
    engine::Ref<engine::ui::Sprite> GameCenterIcon;

    void Start() override;
    // Both sprites from sprite1's alpha to toAlpha over the seconds; then exactly
    // toAlpha and a touch area on the social-network button.
    engine::Routine AnimateAlpha(engine::Ref<engine::ui::Sprite> sprite1, engine::Ref<engine::ui::Sprite> sprite2,
                                 float duration, float toAlpha);
    void HandleColliders(bool AddNow);
    void EnableButtons() {}
    void DisableButtons() {}

protected:
    ENGINE_REFERENCES(GameOverOfflineHelper, FacebookLoginButton, GameCenterLoginButton, FacebookIcon, GameCenterIcon);
};
