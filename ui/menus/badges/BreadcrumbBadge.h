#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/menus/records/Breadcrumb.h"

#include <cstdint>
#include <optional>
#include <vector>

// The news badge of a footer or settings button (the Breadcrumb of the menus): the
// button names the news it listens to; every frame the badge shows a cloud-save
// conflict, error or success sprite when it listens to that state and the cloud
// save is in it, else the number of kinds of unseen news (a new mission set, a new
// weekly-hunt period, a new daily word) as an exclamation mark for one or the
// number for more. The pages that show the news mark it seen with Consume, in the
// saved record. Steady frames allocate nothing: sprite names and texts are set only
// when they change. Main thread only.

class BreadcrumbBadge : public engine::Behaviour {
public:
    using BreadcrumbEvent = Breadcrumb::BreadcrumbEvent;

    static constexpr const char* kCounterSprite = "notification_counter_sticker";
    static constexpr const char* kConflictSprite = "ic_brdrcmb_conflict";
    static constexpr const char* kErrorSprite = "ic_brdrcmb_error";
    static constexpr const char* kOkSprite = "ic_check";

    // ---- template values
    engine::Ref<engine::ui::Sprite> _normalBackground;
    engine::Ref<engine::ui::Sprite> _exclamationMark;
    engine::Ref<engine::ui::Label> _number;

    BreadcrumbBadge() = default;

    // No list hides the badge; else it listens to the listed news and shows while
    // it listens to any.
    void EnableListeners(const std::optional<std::vector<BreadcrumbEvent>>& events);
    static void Consume(BreadcrumbEvent event);
    // No more checks; the conflict sprite shows.
    void FakeSetupConflictBreadcrumb();

    // The badge part of a button template: counter background, exclamation mark and
    // number, hidden until the button names its news.
    static BreadcrumbBadge* AddToTemplate(engine::GameObject& button, engine::Vector3 position, int32_t depth);

    void OnEnable() override;
    void Update() override { CheckListeners(); }
    void CheckListeners();

protected:
    ENGINE_REFERENCES(BreadcrumbBadge, _normalBackground, _exclamationMark, _number);

private:
    void ShowNormal(int32_t count);
    void ShowSpecial(const char* sprite);

    // What it heard and shows at run time; a copy starts with none of it.
    struct Heard {
        bool _newMissionSet = false;
        bool _newWeeklyHunt = false;
        bool _newWordHunt = false;
        bool _cloudSaveError = false;
        bool _cloudSaveConflict = false;
        bool _cloudSaveOk = false;
        bool _fake = false;
        int32_t _shownCount = -1;
    };
    engine::FreshInCopies<Heard> _heard;
};
