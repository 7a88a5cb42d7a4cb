#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/core/Messages.h"

#include <string>

// The pause screen's box of the daily word streak: today's streak reward with its
// picture (a box on days 1 and 2, three bags on day 3, six on day 4, the super box
// from day 5), the coin icon for coins, and a check mark once today's word is
// found; beside it the time left of today's word and the five days of the streak,
// refreshed with it. Its widgets are set on the template (CreateTemplate). Main
// thread only.
namespace UI::Generic::Layout {
class Layout;
}

namespace UI::Screens::PauseScreenInternal {

class DailyChallengeRewardHelper : public engine::Behaviour, public engine::ui::IMessageReceiver {
public:
    // ---- template values
    // The coin icon and the reward text side by side, centred again on each refresh.
    engine::Ref<UI::Generic::Layout::Layout> _rewardLayout;
    engine::Ref<engine::ui::Sprite> _coinIcon;
    engine::Ref<engine::ui::Sprite> _checkmark;
    engine::Ref<engine::ui::Label> _rewardLabel;
    engine::Ref<engine::GameObject> _3BagsReward;
    engine::Ref<engine::GameObject> _6BagsReward;
    engine::Ref<engine::GameObject> _mysteryBoxReward;
    engine::Ref<engine::GameObject> _superMysteryBoxReward;

    // Built under the parent (part of a screen template).
    static DailyChallengeRewardHelper* Create(engine::GameObject& parent);
    void Refresh();
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;
    void OnApplicationPause(bool paused) override;

protected:
    ENGINE_REFERENCES(DailyChallengeRewardHelper, _rewardLayout, _coinIcon, _checkmark, _rewardLabel, _3BagsReward,
                      _6BagsReward, _mysteryBoxReward, _superMysteryBoxReward);
};

} // namespace UI::Screens::PauseScreenInternal
