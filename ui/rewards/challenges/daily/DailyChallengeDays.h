#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <vector>

// The day cells of the daily challenge page's five-day track: four regular days
// (their reward picture, the day caption or "today", a check mark once won) and the
// final day with the super box, coloured when it is today, its check mark sized to
// the screen's shape. Their widgets are set on the page template. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

struct DailyWordPayload {
    bool mostRecentlyCompletedIsToday = false;
    int32_t activeDayIndex = 0;
};

class RegularDayHelper : public engine::Behaviour {
public:
    static constexpr int32_t LAST_REGULAR_DAY = 3;

    // ---- template values
    engine::Ref<engine::ui::Label> _dayLabel;
    engine::Ref<engine::ui::Label> _rewardLabel;
    engine::Ref<engine::ui::Sprite> _checkMark;
    engine::Ref<engine::ui::Sprite> _divider;
    engine::Ref<engine::ui::Sprite> _backgroundActive;
    engine::Ref<engine::ui::Sprite> _rewardCoinIcon;
    // The coin icon and the reward text, centred together (the icon only for coins).
    engine::Ref<UI::Generic::Layout::Layout> _rewardLayout;
    std::vector<engine::Ref<engine::GameObject>> _rewards;
    int32_t _dayIndex = 0;

    RegularDayHelper() = default;
    RegularDayHelper(const RegularDayHelper& other) = default;

    static RegularDayHelper* CreateTemplate(engine::GameObject& parent);
    void Init();
    void RefreshDay();
    void SetupDay(int32_t activeDayIndex, bool todayCompleted);
    // The last regular day never shows it.
    static bool ShouldActivateDivider(int32_t dayIndex, int32_t activeDayIndex);

protected:
    ENGINE_REFERENCES(RegularDayHelper, _dayLabel, _rewardLabel, _checkMark, _divider, _backgroundActive,
                      _rewardCoinIcon, _rewardLayout, _rewards);
};

class FinalDayHelper : public engine::Behaviour {
public:
    static constexpr int32_t DEFAULT_CHECKMARK_SIZE = 40;
    static constexpr int32_t MAX_CHECKMARK_SIZE = 100;
    static constexpr int32_t MIN_CHECKMARK_SIZE = 34;
    static constexpr float DEFAULT_ASPECT = 1.5f;

    // ---- template values
    engine::Ref<engine::ui::Label> _dayLabel;
    engine::Ref<engine::ui::Label> _rewardLabel;
    engine::Ref<engine::ui::Sprite> _checkMark;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Color _activeLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _activeLabelShadowColor{0.1f, 0.45f, 0.12f, 1.0f};
    engine::Color _inactiveLabelColor{0.49f, 0.11f, 0.02f, 1.0f};
    engine::Color _inactiveLabelShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Ref<engine::ui::Sprite>> _beams;
    engine::Ref<engine::ui::Sprite> _glow;

    FinalDayHelper() = default;
    FinalDayHelper(const FinalDayHelper& other) = default;

    static FinalDayHelper* Create(engine::GameObject& parent);
    static DailyWordPayload GetData();
    // clamp(round((1.5 − width / height) × 40), 34, 100).
    static int32_t CheckmarkSize(float screenWidth, float screenHeight);
    void Init() { SetupDay(GetData()); }
    void RefreshDay() { SetupDay(GetData()); }
    void SetupDay(const DailyWordPayload& payload);
    void Hide2DOverlaySprites();

protected:
    ENGINE_REFERENCES(FinalDayHelper, _dayLabel, _rewardLabel, _checkMark, _background, _beams, _glow);
};
