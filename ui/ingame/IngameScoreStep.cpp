/*
 * Recomputes the run's score each frame while a game exists and is in play.
 */
#include "ui/ingame/IngameScoreStep.h"

#include "game/run/Game.h"
#include "progression/stats/GameStats.h"

void IngameScoreStep::Update() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    if (game && game->IsInGame.Value()) GameStats::Instance().CalculateScore();
}
