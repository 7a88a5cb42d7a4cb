#include "game/run/states/DeathState.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "foundation/components/TimeScaleManager.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunMissions.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"

#include <cmath>

namespace VARNOK::Orvane::StateSystem::States {

using VARNOK::Common::Managers::TimeScaleManager;

namespace {
bool TappedThisFrame() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    if (engine::Input::touchCount() == 0) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}
} // namespace

void DeathState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    (void)fromState;
    if (TimeScaleManager* timeScale = TimeScaleManager::Instance())
        timeScale->SetTimeScale(timeScale->TimeScaleInMenuDefault());
    Game::InvokeReviveOffer();
    _currentWaitTime = 0;
    _hasShownSaveMePopup = false;
    _hasReportedTimeDeath = false;
    _gameOverRoutine = {};
}

void DeathState::OnUpdate() {
    _currentWaitTime += engine::Time::deltaTime();
    IRunInterface* ui = RunInterface::instance();
    if (_currentWaitTime < WaitTimeBeforeSkip || (ui && ui->PauseScreenIsShown())) return;
    // Once per death: the report adds to the run's progress each time it is made.
    if (!_hasReportedTimeDeath) {
        _hasReportedTimeDeath = true;
        const Game* game = Game::Instance();
        IRunMissions* missions = RunMissions::instance();
        if (missions && game) missions->ReportTimeDeath(static_cast<int32_t>(std::floor(game->ElapsedGameDuration())));
    }
    if (!_hasShownSaveMePopup && ui && ui->CanQueueSaveMePopup()) {
        ui->QueuePopup(SaveMePopupName);
        _hasShownSaveMePopup = true;
    }
    if (_currentWaitTime >= WaitTimeBeforeScreen || TappedThisFrame()) ReturnToMenu();
}

void DeathState::ReturnToMenu() {
    // The popup's choice ends the state through the revive component.
    if (_hasShownSaveMePopup) return;
    // One game over per death: a second one, a frame later, would reach the next run.
    if (engine::Routines::IsRunning(_gameOverRoutine)) return;
    _gameOverRoutine = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(GameOverNextFrame());
}

engine::Routine DeathState::GameOverNextFrame() {
    // At least one frame later, whichever phase of the frame started it.
    const int32_t frame = engine::Time::frameCount();
    while (engine::Time::frameCount() == frame)
        co_yield {};
    if (IRunInterface* ui = RunInterface::instance()) ui->GameOverTriggered();
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::MenuTriggerId);
}

} // namespace VARNOK::Orvane::StateSystem::States
