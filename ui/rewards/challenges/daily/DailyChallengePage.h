#pragma once
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/Messages.h"
#include "ui/rewards/challenges/Page.h"
#include "ui/rewards/challenges/PageTop.h"
#include "ui/rewards/challenges/RewardSwing.h"

#include <vector>

// The daily word page of the challenges screen: the header with the countdown to
// today's word's expiry (restarted at every show and focus, standing still while the
// page is hidden), four regular day cells and the final day of the five-day reward
// track, recomputed from the daily word's streak at every show and focus and when a
// "RefreshDailyChallenge" message reaches the page; the final day's super box stands
// as a 3D model over its guide under the menus' anchor, swinging slowly, shown with
// the page and its focus. Main thread only.
namespace UI::Generic {
class TimerHelper;
namespace Layout {
class Layout;
}
} // namespace UI::Generic
class FinalDayHelper;
class RegularDayHelper;

class DailyChallengePage : public Page, public engine::ui::IMessageReceiver {
public:
    static constexpr int32_t REGULAR_DAYS = 4;

    // ---- template values
    engine::Ref<engine::GameObject> _topPrefab;
    engine::Ref<engine::GameObject> _iconPrefab;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<UI::Generic::Layout::Layout> _dayParent;
    engine::Ref<RegularDayHelper> _dayPrefab;
    engine::Ref<FinalDayHelper> _finalDay;
    engine::Ref<engine::ui::Widget> _rewardGuide;
    engine::Ref<engine::GameObject> _superMysteryBoxPrefab;

    static engine::GameObject* CreateTemplate();

    void Init(engine::ui::Widget& pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LoseFocus() override;
    FooterButton::FooterPayload GetButtonPayload() const override;
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<engine::Ref<RegularDayHelper>>& regularDays() const { return _made.days; }
    FinalDayHelper* finalDay() const;
    PageTop* top() const { return _made.top.get(); }
    UI::Generic::TimerHelper* timer() const;
    engine::GameObject* rewardModel() const { return _made.superMysteryBoxObject.get(); }

protected:
    ENGINE_REFERENCES(DailyChallengePage, _topPrefab, _iconPrefab, _timerPrefab, _dayParent, _dayPrefab, _finalDay,
                      _rewardGuide, _superMysteryBoxPrefab);

private:
    void RefreshDays();
    void RefreshDailyChallenge();
    void MakeRewardModel();
    void PlaceRewardModel();
    void ShowRewardModel(bool show);

    // The top, timer, days and box it made; a copy takes the template values only.
    struct Made {
        engine::Ref<PageTop> top;
        engine::Ref<UI::Generic::TimerHelper> timer;
        std::vector<engine::Ref<RegularDayHelper>> days;
        engine::Ref<engine::GameObject> superMysteryBoxObject;
        challenges::RewardSwing swing;
    };
    engine::FreshInCopies<Made> _made;
};
