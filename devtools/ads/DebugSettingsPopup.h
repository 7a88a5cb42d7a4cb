#pragma once
#include "engine/Forward.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

// The developer popup's ad switch: while it is on, every caching pass of the ad
// controller caches every slot again, also those whose provider holds an ad.
namespace DevTools {

class DebugSettingsPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _forceRefreshAdSystemLabel;

    DebugSettingsPopup() = default;
    DebugSettingsPopup(const DebugSettingsPopup&) = default;

    static bool forceRefreshAdSystem();
    static void SetForceRefreshAdSystem(bool value);

    // The template's toggle.
    void ToggleForceRefreshAdSystem();
    void Show() override;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(DebugSettingsPopup, _forceRefreshAdSystemLabel);

private:
    void RefreshLabel();
};

} // namespace DevTools
