#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <functional>
#include <string>

// "CloudSaveConfirmationPopup": the yes/no question before a cloud-save step
// (disconnect, keep this device's progress, keep the online progress, load it).
// The opener prepares one of the four payloads with its two actions and pushes the
// popup; the popup never closes itself, the actions do. Main thread only.

namespace Cloud::UI {

struct CloudSaveConfirmationPopupPayload {
    enum class ConfirmationState : int32_t { Disconnect = 0, KeepLocal = 1, KeepOnline = 2, LoadProgress = 3 };

    std::function<void()> goodButtonClicked;
    std::function<void()> badButtonClicked;
    std::string text;
    std::string badButtonText;
    std::string goodButtonText;
    std::string cornerIcon;
    std::string cornerAccentIcon;
    std::string flurryParameter;

    // Makes the state's payload the active one with these actions; a state outside
    // the four keeps the active payload and still replaces its actions.
    static void PreparePayload(ConfirmationState state, std::function<void()> goodButtonClicked,
                               std::function<void()> badButtonClicked);
    static CloudSaveConfirmationPopupPayload& activePayload();
    // The texts again in the language in force (tests switch languages).
    static void ResetForTests();
};

class CloudSaveConfirmationPopup : public UIPopup {
public:
    engine::Ref<engine::ui::Label> _text;
    engine::Ref<engine::ui::Label> _badButtonLabel;
    engine::Ref<engine::ui::Label> _goodButtonLabel;
    // What the question is about and what the step does, each fitted to its frame.
    engine::Ref<engine::ui::Sprite> _cornerIcon;
    engine::Ref<engine::ui::Sprite> _cornerAccentIcon;

    CloudSaveConfirmationPopup() = default;

    void Init() override;
    void Show() override;
    float screenOffset() const override { return -13.0f; }
    void GoodButtonClicked();
    void BadButtonClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveConfirmationPopup, _text, _badButtonLabel, _goodButtonLabel, _cornerIcon,
                      _cornerAccentIcon);

private:
    static void FlurryLogConfirmationPopup(const std::string& parameter, const std::string& value);
};

} // namespace Cloud::UI
