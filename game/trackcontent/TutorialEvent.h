#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

class Character;
class Hoverboard;
namespace VARNOK::Orvane {
class Game;
}

enum class TutorialAction : int32_t { ShowArrow = 0, ShowHoverboardClickAnimation = 1, ShowText = 2 };
enum class TutorialText : int32_t { None = 0, FreshMoves = 1, YouRock = 2 };

// A trigger volume of the tutorial track. When the runner leaves it, it shows a
// swipe arrow, the board hint or a message, may allow the board power-up and may
// end the tutorial. Every exit acts again. The arrow is one object under the main
// camera ("arrow"), shared by all volumes.
class TutorialEvent : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerExit(engine::Collider& other) override;

    void ExecuteTutorialAction();
    std::string GetStringForTutorial() const;
    bool IsTutorialActionEqualToShowText() const { return _tutorialAction == TutorialAction::ShowText; }
    engine::Routine ShowArrow();
    // Found on first use; none without a main camera or its "arrow" child.
    engine::GameObject* arrow();

    // ---- scene values
    TutorialAction _tutorialAction = TutorialAction::ShowArrow;
    TutorialText tutorialText = TutorialText::None;
    float direction = 0; // degrees about the forward axis
    float time = 1.0f;   // seconds of one arrow animation
    bool endTutorial = false;
    bool allowHoverboard = false;

private:
    void Initialize();
    void EndTutorial();

    engine::Ref<VARNOK::Orvane::Game> game;
    engine::Ref<Hoverboard> hoverboard;
    engine::Ref<Character> character;
    bool _initialized = false;
    engine::Ref<engine::GameObject> _mesh;
};
