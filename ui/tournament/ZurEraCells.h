#pragma once
#include "engine/Forward.h"
#include "engine/audio/AudioClip.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"
#include "tournament/Player.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZurEra::UI {

// A player's row of the standings: picture, name, score, the medal (with the flag of
// the country it was won in when that is not this tournament's), the marker of a
// player who is not a friend, and the row colour of its rank group. The local
// player's row plays the medal reveal once per week when a new medal shows.
class ZurEraPlayerCell : public engine::Behaviour {
public:
    static constexpr int32_t SCORE_SPACING = 10;
    static constexpr engine::Color EFFECT_INITIAL_COLOR{1, 1, 1, 0};
    static constexpr float MEDAL_ANIMATION_TIME_OFFSET = 0.5f;

    // ---- template values
    engine::Ref<engine::ui::TextureWidget> _picture;
    engine::Ref<engine::ui::Label> _name;
    engine::Ref<engine::ui::Sprite> _medal;
    engine::Ref<engine::ui::Sprite> _glow;
    engine::Ref<engine::ui::Sprite> _flag;
    engine::Ref<engine::ui::Sprite> _shadow;
    engine::Ref<engine::ui::Label> _score;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _competitorIcon;
    std::shared_ptr<engine::AudioClip> _medalAnimationSound;
    std::shared_ptr<engine::Texture2D> dummyImage;

    bool isLocalUser = false;
    IPlayer* player = nullptr;
    bool useDarkColour = false;
    int32_t rank = -1;
    float soundVolume = 0.1f;
    float soundPitch = 1.0f;

    ZurEraPlayerCell() = default;
    // A copy takes the template values only: the row's player, rank and reveal start afresh.
    ZurEraPlayerCell(const ZurEraPlayerCell& other);
    ENGINE_REFERENCES(ZurEraPlayerCell, _picture, _name, _medal, _glow, _flag, _shadow, _score, _background,
                      _competitorIcon);

    void InitCell(IPlayer* newPlayer, bool dark, int32_t newRank, bool localUser);
    bool IsLocalUser() const { return isLocalUser; }
    void Refresh();
    void SetMedalForRank(int32_t medalRank, const std::string& countryID);
    void SetBackgroundColour(bool useDark, int32_t rowRank);
    void ResizeNameIfNeeded();
    // True when the reveal started.
    bool AnimateMedalIfNeeded();
    bool animatingMedal() const { return _animating; }

private:
    engine::Routine AnimateMedalSprite();
    engine::Routine AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color from, engine::Color to,
                                       float speedFactor);
    float _animationLerpFactor = 0;
    bool _animating = false;
};

// The header row of a rank group: its title, colours and the best score that still
// reaches it.
class RankHeader : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _best;
    engine::Ref<engine::ui::Label> _rankMedal;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _backgroundCorners;

    RankHeader() = default;
    RankHeader(const RankHeader& other) = default;
    ENGINE_REFERENCES(RankHeader, _title, _best, _rankMedal, _background, _backgroundCorners);

    void InitHeader(int32_t headerRank, int32_t bestScore) { SetTextAndColors(headerRank, bestScore); }
    void SetTextAndColors(int32_t headerRank, int32_t bestScore);
    void SetColors(engine::Color titleColor, engine::Color shadowColor, engine::Color backgroundColor);
};

// The row of a rank nobody holds.
class ZurEraEmptyCell : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Sprite> background;

    ZurEraEmptyCell() = default;
    ZurEraEmptyCell(const ZurEraEmptyCell& other) = default;
    ENGINE_REFERENCES(ZurEraEmptyCell, background);
    void InitCell(int32_t emptyRank);
};

// The button that collects a finished week's result: it names the week and hands the
// result to the celebration.
class ZurEraResultsButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::ui::Label> _weekLabel;
    engine::Ref<engine::ui::Label> _finishedLabel;
    engine::Ref<engine::ui::Label> _buttonLabel;

    ZurEraResultsButton() = default;
    ZurEraResultsButton(const ZurEraResultsButton& other) = default;
    ENGINE_REFERENCES(ZurEraResultsButton, _weekLabel, _finishedLabel, _buttonLabel);

    void OnEnable() override { SetLabels(); }
    void SetLabels();
    void OnClick() override;
    static void SetBeatZurEraFriendsAwardProgression();
};

} // namespace ZurEra::UI
