#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIScreen.h"

// The flat background the screen controller shows behind menu screens while the 3D
// scene camera is off. Its background's bottom edge leaves the device's bottom
// safe-area band free, adjusted once per instance however often the resolution
// hook runs.

class NotebookScreen : public UIScreen {
public:
    // ---- template values
    engine::Ref<engine::ui::Widget> _background;

    NotebookScreen() = default;

    void AdjustToResolution() override { CheckSafeArea(); }
    void GainFocus() override {}
    void LoseFocus() override {}

    bool hasAdjustedSafeAreaOffsets() const { return _adjusted._hasAdjustedSafeAreaOffsets; }

    // The screen's template under its registry name.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(NotebookScreen, _background);

private:
    void CheckSafeArea();

    // Whether it has moved its own widgets out of the safe area; a copy moves its own.
    struct Adjusted {
        bool _hasAdjustedSafeAreaOffsets = false;
    };
    engine::FreshInCopies<Adjusted> _adjusted;
};

// The marker of a run's start button; it does nothing itself.
class UIStartGameButton : public engine::Behaviour {};
