#pragma once
#include "engine/Forward.h"
#include "startup/hooks/ThemeMusic.h"

class RunSoundPlayer;
namespace VARNOK::Orvane {
class Game;
}

// The run's sounds, set where a phone build's scene and sound player carry them:
// one clip each for the death, the board's start, crash and run-out and the
// power-ups' run-out, and the jetpack and magnet loops and the revive sting. The
// sound player is a persistent object "SoundPlayer" with the sound pool and the
// music loop; the run's sound player plays the clips through them by name, and
// the game scene names them on the objects that play them. Main thread only.
class RunSounds {
public:
    // Makes the sound player's object once; later calls return the same player.
    static RunSoundPlayer* Player();
    // The player made and not destroyed since, or none.
    static RunSoundPlayer* ExistingPlayer();
    // Destroys the sound player's object; the player is made anew after it.
    static void DestroyPlayer();
    // The clip names on the run controller and on the power-ups' object.
    static void NameInScene(VARNOK::Orvane::Game& game, engine::GameObject& powerups);
};

// The music of the theme manager's current theme, and its theme changes, for the
// music loop. Without a theme manager there is no music and nothing to hear.
class ThemeManagerMusic : public IThemeMusic {
public:
    std::shared_ptr<engine::AudioClip> CurrentMusic() override;
    engine::Connection
    SubscribeThemeChanged(std::function<void(const std::shared_ptr<engine::AudioClip>&)> handler) override;
};
