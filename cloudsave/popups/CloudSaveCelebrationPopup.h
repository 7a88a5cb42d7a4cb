#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <functional>

// "CloudSaveCelebrationPopup": cloud save became active for the first time on this
// device; a cloud pops in, then its checkmark. A tap anywhere or the back key
// closes it at once, mid-animation too; the animation belongs to the popup and
// stops with it. The top bar stays hidden under it. Main thread only.

namespace Cloud::UI {

class CloudSaveCelebrationPopup : public UIPopup {
public:
    using Easing = std::function<float(float)>;

    engine::Ref<engine::ui::Label> _headline;
    engine::Ref<engine::ui::Label> _subline;
    engine::Ref<engine::ui::Widget> _skyline;
    engine::Ref<engine::ui::Widget> _cloud;
    engine::Ref<engine::ui::Widget> _checkmark;

    CloudSaveCelebrationPopup() = default;

    void Init() override;
    void Show() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override;
    void PopupClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveCelebrationPopup, _headline, _subline, _skyline, _cloud, _checkmark);

private:
    void Localize();
    void ApplyColors();
    void Reset();
    void Animate();
    engine::Routine AnimateRoutine();
    // Each frame by the scaled frame time; a frame longer than the step ends it.
    engine::Routine AnimateAlpha(engine::Ref<engine::ui::Widget> widget, float duration, float from, float to,
                                 Easing easing);
    // Unclamped between the ends, so an overshooting curve passes them; ends on `to`.
    engine::Routine AnimateScale(engine::Ref<engine::ui::Widget> widget, float duration, float from, float to,
                                 Easing easing);
};

} // namespace Cloud::UI
