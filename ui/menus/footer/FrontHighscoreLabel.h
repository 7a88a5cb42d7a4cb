#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <cstdint>
#include <string>

// The front screen's high-score caption and value ("0007": at least four digits),
// redrawn when the high score changes and, caption too, after an app-wide refresh.
namespace engine::ui {
class Label;
}

class FrontHighscoreLabel : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _highScoreLabel, _titleLabel;

    FrontHighscoreLabel() = default;
    FrontHighscoreLabel(const FrontHighscoreLabel& other)
        : engine::Behaviour(other), _highScoreLabel(other._highScoreLabel), _titleLabel(other._titleLabel) {}

    static std::string FormatHighScore(int32_t score);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void RedrawScore();
    void RedrawAll();

    Connection _highScoreChanged;
    Connection _refreshed;
};
