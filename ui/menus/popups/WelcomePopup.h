#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/Messages.h"
#include "ui/menus/popups/CharacterPopup.h"

// "WelcomePopup": greets the player after an install or update with the change
// log's three lines and the welcome character, in the colours of the welcome
// theme. Closing it may hand over to the free token mystery box.
class TutorialMultilineLabelsHelper;

class WelcomePopup : public CharacterPopup, public engine::ui::IMessageReceiver {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _calloutLabel, _buttonText;
    engine::Ref<engine::ui::Sprite> _calloutBackgroundSprite, _calloutBackgroundTriangleSprite;
    engine::Ref<engine::GameObject> _centerAnchor, _tutorialMultiLinesPrefab;

    WelcomePopup() = default;

    void Init() override;
    void Show() override;
    void Hide() override;
    void LoseFocus() override { HideCharacter(); }
    void GainFocus() override { ShowCharacter(); }
    bool ShouldShowTopBar() const override { return false; }
    void UpdateColors();
    // "UpdateColors": the welcome theme's colours changed.
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;
    void OkClicked() { CloseThisPopup(); }
    TutorialMultilineLabelsHelper* lines() const { return _lines._tutorialLinesHelper.get(); }

protected:
    ENGINE_REFERENCES(WelcomePopup, _calloutLabel, _buttonText, _calloutBackgroundSprite,
                      _calloutBackgroundTriangleSprite, _centerAnchor, _tutorialMultiLinesPrefab);

private:
    // The lines it made from their template; a copy makes its own.
    struct Lines {
        engine::Ref<TutorialMultilineLabelsHelper> _tutorialLinesHelper;
    };
    engine::FreshInCopies<Lines> _lines;
};
