#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/menus/popups/CharacterPopup.h"

#include <optional>
#include <string>

// "UpdateAppPopup": asks the player to update when the backend announces a newer
// version the device can run. At most one prompt a session (a session ends when the
// application goes to the background) and never a second while one is on screen.
namespace UI::Generic::Layout {
class Layout;
}

class UpdateAppPopup : public CharacterPopup {
public:
    static constexpr const char* kAnalyticsName = "Update App";

    // ---- template values
    engine::Ref<engine::ui::Label> _title, _buttonLabel, _changeListLabel;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;

    UpdateAppPopup() = default;

    // Queues the prompt when it is due (the front screen, as it handles its popups).
    static void ShowIfNeeded();
    static void AllowAgainThisSession() { _hasShownThisSession = false; }
    // Whether the prompt is due for these versions: the bundle below the latest and
    // the OS at or above the minimum. A minimum that does not compare passes; a
    // bundle or latest version that does not compare makes nothing due. Logged.
    static bool IsUpdateDue(const std::string& bundleVersion, const std::string& latestVersion,
                            const std::string& osVersion, const std::optional<std::string>& minimumOsVersion);
    static bool isUpdateNowOnScreen() { return _isUpdateNowOnScreen; }
    static void ResetForTests();

    void Init() override;
    void Show() override;
    void Hide() override;
    void LoseFocus() override { HideCharacter(); }
    void GainFocus() override { ShowCharacter(); }
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    std::string GetFlurryName() const override { return kAnalyticsName; }
    void OkClicked();
    void CloseClicked();

protected:
    ENGINE_REFERENCES(UpdateAppPopup, _title, _buttonLabel, _changeListLabel, _buttonLayout);

private:
    static inline bool _isUpdateNowOnScreen = false;
    static inline bool _hasShownThisSession = false;
};
