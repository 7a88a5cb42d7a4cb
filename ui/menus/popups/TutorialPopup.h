#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/menus/popups/CharacterPopup.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The guide popups: a character beside a callout, three numbered lines and one
// action button. They differ only in their row of the table below (character,
// placement, texts, analytics name) and in what the action button does.
namespace UI::Generic::Layout {
class Layout;
}
class TutorialMultilineLabelsHelper;

class TutorialPopup : public CharacterPopup {
public:
    struct Row {
        Characters::CharacterId character;
        engine::Vector2 offset;
        std::string_view analyticsName;
        std::string_view title;    // top title, or empty
        std::string_view callout;  // callout, or empty
        std::string_view subtitle; // callout subtitle, or empty
        std::string_view button;
        std::string_view disclaimer; // or empty
        std::array<std::string_view, 6> lines;
        std::optional<engine::Vector3> linesPosition;
    };

    // ---- template values
    engine::Ref<engine::GameObject> _centerAnchor, _tutorialMultiLinesPrefab;
    engine::Ref<engine::ui::Label> _calloutLabel, _calloutSubtitle, _topTitle, _buttonText, _disclaimerLabel;
    engine::Ref<UI::Generic::Layout::Layout> _labelLayout;

    void Init() override;
    void Show() override;
    void Hide() override { HideCharacter(); }
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    std::string GetFlurryName() const override { return std::string(row().analyticsName); }
    // The action button: reports "Ok", acts, closes.
    void OkClicked();
    // The close button: reports "Cancel", closes.
    void CloseClicked();
    TutorialMultilineLabelsHelper* lines() const { return _lines._tutorialLinesHelper.get(); }

protected:
    TutorialPopup() = default;
    TutorialPopup(const TutorialPopup&) = default;
    ENGINE_REFERENCES(TutorialPopup, _centerAnchor, _tutorialMultiLinesPrefab, _calloutLabel, _calloutSubtitle,
                      _topTitle, _buttonText, _disclaimerLabel, _labelLayout);

    virtual const Row& row() const = 0;
    virtual void OnOk() {}
    virtual void OnCancel() {}
    // The texts a popup chooses at showing time; the row's by default.
    virtual void SetTexts();
    void SetLocalized(const engine::Ref<engine::ui::Label>& label, std::string_view key) const;

    // The lines it made from their template; a copy makes its own.
    struct Lines {
        engine::Ref<TutorialMultilineLabelsHelper> _tutorialLinesHelper;
    };
    engine::FreshInCopies<Lines> _lines;
};

class TutorialCollectFromFriendsPopup : public TutorialPopup {
protected:
    const Row& row() const override;
};

// Opens the challenges screen on its missions page. Its character follows the
// focus: a popup over it hides it, and closing leaves it to the switched-off object.
class TutorialEndGameMissionsPopup : public TutorialPopup {
public:
    void Hide() override {}
    void LoseFocus() override { HideCharacter(); }
    void GainFocus() override { ShowCharacter(); }

protected:
    const Row& row() const override;
    void OnOk() override;
};

// Shows the friends leaderboard; the action button also starts the social login.
class TutorialFacebookPopup : public TutorialPopup {
protected:
    const Row& row() const override;
    void OnOk() override;
    void OnCancel() override;
};

class TutorialMissionPopup : public TutorialPopup {
protected:
    const Row& row() const override;
    void OnOk() override;
};

// Closing it however gives the player 3 hoverboards, once per showing, with a
// payout banner, and opens the consumables popup.
class TutorialHoverboardPopup : public TutorialPopup {
public:
    static constexpr int32_t NUMBER_OF_FREE_HOVERBOARDS = 3;

    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override { return _hoverboardScreenType; }

protected:
    const Row& row() const override;
    void SetTexts() override;

private:
    std::string _hoverboardScreenType;
    bool _granted = true;
};
