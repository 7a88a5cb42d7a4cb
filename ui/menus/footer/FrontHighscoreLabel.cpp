/*
 * Keeps a caption and a score label current while enabled, by drawing once on enable and again on
 * each subscribed event.
 */
#include "ui/menus/footer/FrontHighscoreLabel.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "startup/AppRefreshHandler.h"
#include "storage/save/facades/PlayerSave.h"

#include <cstdio>

ENGINE_REMAP_REFERENCES(FrontHighscoreLabel, engine::Behaviour)

std::string FrontHighscoreLabel::FormatHighScore(int32_t score) {
    // Room for the longest int32_t, "-2147483648", which takes 12 characters with the terminator.
    // The width is a minimum: 12345 stays "12345".
    char text[16];
    std::snprintf(text, sizeof text, "%04d", score);
    return text;
}

void FrontHighscoreLabel::OnEnable() {
    _highScoreChanged = PlayerSave::highScoreChanged.Subscribe([this] { RedrawScore(); });
    _refreshed = AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType) { RedrawAll(); });
    // Draws at once, since changes made while disabled were not heard.
    RedrawAll();
}

void FrontHighscoreLabel::OnDisable() {
    _highScoreChanged.reset();
    _refreshed.reset();
}

void FrontHighscoreLabel::RedrawScore() {
    if (engine::ui::Label* label = _highScoreLabel.get()) label->SetText(FormatHighScore(PlayerSave::highScore()));
}

void FrontHighscoreLabel::RedrawAll() {
    if (engine::ui::Label* title = _titleLabel.get()) title->SetText(Localization::Localized("FRONT_UI_SCORE_TITLE"));
    RedrawScore();
}
