/*
 * Steps that poll the game once per update and act on what they find, setting their done flag when
 * finished. Those that need several frames keep their progress in members, which Cleanup resets
 * for the next run.
 */
#include "platform/automation/GameSteps.h"

#include "engine/physics/Physics.h"
#include "foundation/utilities/text/Layers.h"
#include "platform/hooks/AutomationGame.h"
#include "storage/save/facades/InventorySave.h"

namespace Tessal::Common::Automation {

void StartGameAndWaitStep::Update(float unscaledDeltaTime) {
    if (!AutomationGame::IsInGame()) {
        AutomationGame::StartNewGame();
        AutomationGame::PushScreen(kIngameScreen);
    }
    // Time is added on the starting frame too and is not reset when another run has to be started.
    WaitForSecondsStep::Update(unscaledDeltaTime);
}

void SetCollisionsStep::SetCharacterCollisions(bool enable) {
    const Layers& layers = Layers::Instance();
    // The engine call takes whether to ignore the pair, hence the negation.
    engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, !enable);
    engine::Physics::IgnoreLayerCollision(layers.Character, layers.Pickup, !enable);
}

void SetCollisionsStep::Update(float) {
    SetCharacterCollisions(_enable);
    _isDone = true;
}

void WaitForHomeScreenStep::Update(float) {
    if (AutomationGame::TopScreenName() == kHomeScreen) _isDone = true;
}

void ReviveStep::Cleanup() {
    AutomationStep::Cleanup();
    _waitFrame = false;
}

void ReviveStep::Update(float) {
    // Tested before the popup check, so the keys come one update after the popup was seen, even if
    // it has closed since.
    if (_waitFrame) {
        InventorySave::IncreaseKeys(AutomationGame::KeysToRevive(), "Revive");
        _isDone = true;
        return;
    }
    if (AutomationGame::CurrentPopupName() == kRevivePopup) _waitFrame = true;
}

void OpenCloseUIElementStep::Cleanup() {
    AutomationStep::Cleanup();
    _currentDuration = 0;
    // From None no branch below applies, so Initialize has to be called before each run.
    _currentState = StepState::None;
    _skipFrame = false;
    _pushed = false;
}

void OpenCloseUIElementStep::Update(float unscaledDeltaTime) {
    if (AutomationGame::IsInGame()) {
        AutomationGame::GoToMainMenuFromGame();
        AutomationGame::ClosePopup();
    }
    if (_skipFrame) {
        _skipFrame = false;
        return;
    }
    // At 0.25 seconds a frame, the first update reaches 0.25 and opens, the second is skipped, the
    // third reaches 0.5 and closes, and the fourth reaches 0.75 and finishes. The branches exclude
    // each other, so even one very long frame makes a single transition.
    _currentDuration += unscaledDeltaTime;
    if (_currentDuration >= DelayBefore && _currentState == StepState::WaitingBeforeOpen) {
        if (_type == UIElementType::Screen) {
            // A screen already on top is not opened again: there is nothing to go back from.
            _pushed = AutomationGame::TopScreenName() != _name;
            if (_pushed) AutomationGame::PushScreen(_name);
        } else {
            AutomationGame::PushPopup(_name);
        }
        _currentState = StepState::Open;
        _skipFrame = true;
    } else if (_currentState == StepState::Closed) {
        if (_currentDuration >= DelayBefore + OpenTime + DelayAfter) {
            AutomationGame::ClosePopup();
            _isDone = true;
        }
    } else if (_currentState == StepState::Open) {
        if (_currentDuration >= DelayBefore + OpenTime) {
            if (_type == UIElementType::Popup)
                AutomationGame::ClosePopup();
            else if (_pushed)
                AutomationGame::BackToPreviousScreen();
            _currentState = StepState::Closed;
        }
    }
}

} // namespace Tessal::Common::Automation
