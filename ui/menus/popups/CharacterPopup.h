#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "progression/records/Characters.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The base of the popups that show a 3D character beside their text: the guide
// popups and the update, welcome and rating prompts. The character is the menu
// model of the tutorial-popup model screen; a popup places it the first time it
// shows one (offset from the anchor, 50 deep, scale 19, turned to the camera) and
// afterwards only shows, hides and rebuilds it for other characters. Each button
// reports "POPUP Screen " + the popup's analytics name with "Result" = "Ok" or
// "Cancel", then closes the popup.
class CharacterPopup : public UIPopup {
public:
    static constexpr float kCharacterScale = 19.0f;
    static constexpr engine::Vector2 kDefaultOffset{35.0f, 23.0f};

    void SetCharacter(Characters::CharacterId characterId, std::optional<engine::Vector2> offset = std::nullopt,
                      float scale = kCharacterScale, int32_t outfitIndex = 0);
    void ShowCharacter();
    void HideCharacter();
    bool characterHidden() const { return _shown._characterHidden; }
    // The character model's object; none before the first character.
    engine::GameObject* characterModel() const { return _shown._characterModel.get(); }

    void OnDisable() override;

protected:
    CharacterPopup() = default;
    CharacterPopup(const CharacterPopup&) = default;

    // "POPUP Screen " + name with the result.
    static void LogPopupResult(std::string_view analyticsName, std::string_view result);
    // Closes every active popup up to and including this one.
    void CloseThisPopup();

private:
    // The character it made and whether it is hidden; a copy makes its own.
    struct Shown {
        engine::Ref<engine::GameObject> _characterModel;
        bool _characterHidden = false;
    };
    engine::FreshInCopies<Shown> _shown;
};
