/*
 * Starts a run from a play button and moves the interface on to the matching screen. The board is
 * restored before the new game starts, and without a screen controller the run still starts, only
 * no screen is pushed.
 */
#include "ui/framework/screens/RunStartScreen.h"

#include "engine/input/Input.h"
#include "game/run/Game.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/RunStartHooks.h"
#include "ui/framework/screens/UIScreens.h"

void RunStartScreen::StartRun() {
    if (engine::Input::touchCount() > 1) return;
    UIScreenController* controller = UIScreenController::Instance();
    VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    if (!game) {
        if (controller) controller->PushScreen(UIScreens::GAMEOVER_SCREEN);
        return;
    }
    EventBoardRestore::RestoreBoardAfterEventIfNeeded();
    game->StartNewGame();
    if (controller) controller->PushScreen(UIScreens::INGAME_SCREEN);
    RunStartRevive::ResetSaveMeForNewRun();
}
