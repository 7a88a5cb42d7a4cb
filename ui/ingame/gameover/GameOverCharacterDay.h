#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

// The game-over tab's decorations of a character's event day: shown while the
// selected character earns an event's multiplier (its character day, or the triple-
// item promotion's) and no popup is up. The decorations are the game-over screen's
// template value. Owned and called by the game-over screen. Main thread only.

class GameOverCharacterDay {
public:
    explicit GameOverCharacterDay(const engine::Ref<engine::GameObject>& effects) : _effects(effects) {}
    GameOverCharacterDay(const GameOverCharacterDay&) = delete;
    GameOverCharacterDay& operator=(const GameOverCharacterDay&) = delete;

    // The character event's or the triple-item promotion's multiplier on the selected character.
    static bool SelectedCharacterEarnsAnEventMultiplier();

    // A tab has come up: shown on the game-over tab.
    void ShowOnTab(bool gameOverTab);
    // Shown on the game-over tab while no popup is up.
    void SetUp(bool gameOverTab);
    void HideIfPopupIsUp();
    // The last popup has closed over the game-over tab.
    void ShowAfterPopup();

private:
    const engine::Ref<engine::GameObject>& _effects;
};
