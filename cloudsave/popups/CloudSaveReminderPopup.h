#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>

// "CloudSaveReminderPopup": cloud save has not synced for a day (opted out, in
// error or in conflict); fix opens what mends it, disable switches it off after a
// question. The front screen queues it at most once a day. Main thread only.

namespace Cloud::UI {

class CloudSaveReminderPopup : public UIPopup {
public:
    engine::Ref<engine::ui::Label> _headline;
    engine::Ref<engine::ui::Label> _subline;
    engine::Ref<engine::ui::Label> _messageLabel;
    engine::Ref<engine::ui::Label> _disableLabel;
    engine::Ref<engine::ui::Label> _fixLabel;
    engine::Ref<engine::ui::Widget> _skyline;
    engine::Ref<engine::ui::Sprite> _background;

    CloudSaveReminderPopup() = default;

    void Init() override;
    void Show() override;
    float screenOffset() const override { return -13.0f; }

    void DisableClicked();
    void FixClicked();
    void CloseClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveReminderPopup, _headline, _subline, _messageLabel, _disableLabel, _fixLabel, _skyline,
                      _background);

private:
    void SetupBasic();
    static void FlurryLogOnButtonClicked(const std::string& buttonClicked);
};

// "ConnectGameCenterPopup": Game Center is signed out and offers no sign-in of its
// own; the player is told to sign in in the device's settings. Main thread only.
class ConnectGameCenterPopup : public UIPopup {
public:
    engine::Ref<engine::ui::Label> _descriptionLabel;
    engine::Ref<engine::ui::Sprite> _descriptionBackground;
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<engine::ui::Label> _okButtonLabel;

    ConnectGameCenterPopup() = default;

    void Init() override;
    float screenOffset() const override { return -13.0f; }
    void OkButtonPressed();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(ConnectGameCenterPopup, _descriptionLabel, _descriptionBackground, _titleLabel, _okButtonLabel);

private:
    void SetLabels();
    void SetColors();
};

} // namespace Cloud::UI
