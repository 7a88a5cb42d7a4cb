#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <cstdint>
#include <string>

// The front screen's high-score caption and value ("0007": at least four digits),
// redrawn when the high score changes and, caption too, after an app-wide refresh.

class FrontHighscoreLabel : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _highScoreLabel, _titleLabel;

    FrontHighscoreLabel() = default;

    static std::string FormatHighScore(int32_t score);

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(FrontHighscoreLabel, _highScoreLabel, _titleLabel);

private:
    void RedrawScore();
    void RedrawAll();

    engine::Subscription _highScoreChanged;
    engine::Subscription _refreshed;
};
