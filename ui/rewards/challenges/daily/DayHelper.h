#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <vector>

// One day cell of the daily word's five-day streak: the day caption ("today" on
// today's cell), the day's reward, a check mark on the days already done, and the
// active or inactive colours; the last day has looks of its own. Its widgets are
// set on the template. Main thread only.

class DayHelper : public engine::Behaviour {
public:
    enum class DayType : int32_t { NotSet = 0, Regular = 1, LastDay = 2 };

    // ---- template values
    DayType _dayType = DayType::NotSet;
    engine::Ref<engine::ui::Label> _dayLabel;
    engine::Ref<engine::ui::Label> _rewardLabel;
    engine::Ref<engine::ui::Label> _checkBackLabel;
    engine::Ref<engine::ui::Sprite> _checkMark;
    engine::Ref<engine::ui::Sprite> _divider;
    engine::Ref<engine::ui::Sprite> _backgroundInactive;
    engine::Ref<engine::ui::Sprite> _backgroundActive;
    engine::Ref<engine::ui::Sprite> _checkbackBackground;
    std::vector<engine::Ref<engine::ui::Sprite>> _gradientEffectSprites;
    engine::Ref<engine::ui::Sprite> _glowEffect;
    bool _forceActive = false;
    bool _unlockColors = false;
    engine::Color32 _inactiveDayColor{9, 42, 83, 255};
    engine::Color32 _activeDayColor{255, 255, 255, 255};
    engine::Color32 _inactiveRewardColor{255, 255, 255, 255};
    engine::Color32 _activeRewardColor{255, 255, 255, 255};
    engine::Color32 _activeLastDayDayColor{255, 255, 255, 255};
    engine::Color32 _inactiveLastDayGlow{255, 255, 255, 255};
    engine::Color32 _inactiveDayShadowColor{0, 0, 0, 0};
    engine::Color32 _inactiveLastDayDayShadowColor{0, 0, 0, 0};
    engine::Color32 _activeDayShadowColor{26, 116, 30, 255};
    engine::Color32 _activeRewardShadowColor{26, 116, 30, 255};
    engine::Color32 _activeLastDayDayShadowColor{26, 116, 30, 255};
    engine::Color32 _activeLastDayRewardShadowColor{26, 116, 30, 255};
    engine::Color32 _inactiveRewardShadowColor{0, 36, 80, 255};
    engine::Color32 _inactiveLastDayDayColor{125, 27, 5, 255};
    engine::Color32 _inactiveLastDayRewardShadowColor{252, 233, 171, 255};
    engine::Color32 _activeLastDayBackgroundColor{157, 234, 5, 255};
    engine::Color32 _inactiveLastDayBackgroundColor{248, 225, 62, 255};
    engine::Color32 _activeLastDayGradientColor{102, 178, 0, 255};
    engine::Color32 _inactiveLastDayGradientColor{245, 169, 40, 255};
    engine::Color32 _activeLastDayGlow{255, 255, 255, 180};

    DayHelper() = default;
    DayHelper(const DayHelper& other) = default;

    // A day cell of that type under the parent (part of a page template).
    static DayHelper* Create(engine::GameObject& parent, DayType type);
    void Init(int32_t dayIndex);
    void RefreshDay();
    int32_t dayIndex() const { return _dayIndex; }

protected:
    ENGINE_REFERENCES(DayHelper, _dayLabel, _rewardLabel, _checkBackLabel, _checkMark, _divider, _backgroundInactive,
                      _backgroundActive, _checkbackBackground, _gradientEffectSprites, _glowEffect);

private:
    void RefreshRegularDay(int32_t today, bool todayCompleted);
    void RefreshLastDay(int32_t today, bool todayCompleted);

    int32_t _dayIndex = -1;
};
