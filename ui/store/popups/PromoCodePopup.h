#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// "PromoCodePopup": the player types a code into the field and confirms; while the
// code is redeemed the button shows a spinner, and a failure shows the text of the
// manager's error code. The code sent is the field's own value, trimmed and lower-
// cased; an empty one, one with control characters or one longer than the field
// allows is refused here with the popup's reset, without a request. A blinking
// caret follows the typed text while the keyboard is up. On success the manager
// closes the popup itself.
// "PromoCodeRestoredPopup" lists what a restoration code gave back, one row per
// kind that is not zero. Main thread only.
namespace UI::Generic {
class ButtonColor;
class ButtonPressedColorChange;
} // namespace UI::Generic
namespace UI::Generic::Layout {
class Layout;
}
class PromoCodePopup : public UIPopup {
public:
    enum class PromoCodeButtonState : int32_t { Active = 0, Inactive = 1, Loading = 2 };

    static constexpr float COUNTDOWN_DURATION = 0.5f;
    // Longer codes are not typed into the field and not sent.
    static constexpr int32_t kMaxCodeLength = 32;

    // ---- template values
    engine::Ref<UI::Generic::ButtonPressedColorChange> _buttonColorChanger;
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<engine::ui::TextField> _input;
    engine::Ref<engine::ui::Label> _codeInputLabel;
    engine::Ref<engine::ui::Sprite> _codeInputLabelIndicator;
    engine::Ref<engine::GameObject> _errorBoxObject;
    engine::Ref<engine::ui::Sprite> _errorBoxSprite;
    engine::Ref<engine::ui::Label> _errorBoxLabel;
    engine::Ref<engine::ui::Sprite> _okButtonFillSprite;
    engine::Ref<engine::ui::Sprite> _okButtonOverlaySprite;
    engine::Ref<engine::GameObject> _okButtonCheckmark;
    engine::Ref<engine::GameObject> _okButtonSpinner;
    engine::Ref<engine::ui::TextureWidget> _charactersTexture;
    engine::Ref<engine::ui::Widget> _charactersGuide;

    struct ArtworkSize {
        int32_t width;
        int32_t height;
        bool operator==(const ArtworkSize&) const = default;
    };
    // The artwork's size inside the guide, keeping the texture's aspect: the guide's
    // height when the width then fits, else the guide's width. None for an empty size.
    static std::optional<ArtworkSize> FitInside(int32_t guideWidth, int32_t guideHeight, int32_t textureWidth,
                                                int32_t textureHeight);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
    // The error box's text for a code the manager reported (none for 0).
    static std::optional<std::string> ErrorText(int32_t code);

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override;
    void Update() override;

    void OnFindPromoCodeClicked();
    void EntryFieldClicked();
    void CheckInputField();
    void HandleError(int32_t code);

    PromoCodeButtonState state() const { return _typing.buttonState; }
    bool caretShown() const;

protected:
    ENGINE_REFERENCES(PromoCodePopup, _buttonColorChanger, _titleLabel, _input, _codeInputLabel,
                      _codeInputLabelIndicator, _errorBoxObject, _errorBoxSprite, _errorBoxLabel, _okButtonFillSprite,
                      _okButtonOverlaySprite, _okButtonCheckmark, _okButtonSpinner, _charactersTexture,
                      _charactersGuide);

private:
    void SetButtonState(PromoCodeButtonState state);
    void ResetPopup();
    void ShowCaret(bool shown);
    void FitArtwork();
    static std::optional<std::string> CodeToSend(const std::string& value);

    // Its button state, caret and cached offset; a copy takes the template values only.
    struct Typing {
        PromoCodeButtonState buttonState = PromoCodeButtonState::Active;
        bool fieldClicked = false;
        float caretWait = 0.0f;
        mutable float cachedOffset = std::numeric_limits<float>::lowest();
    };
    engine::FreshInCopies<Typing> _typing;
    engine::Subscription _inputChanged;
};

class PromoCodeRestoredPopup : public UIPopup {
public:
    static constexpr const char* kCharacterIcon = "ic_character";
    static constexpr const char* kKeysIcon = "ic_keys";
    static constexpr const char* kCoinsIcon = "ic_coins";
    static constexpr const char* kBoardsIcon = "ic_boards";
    static constexpr float RAY_COLOR_ALPHA = 0.2f;

    enum class RestoredType : int32_t { Character = 0, Board = 1, Coins = 2, Keys = 3 };

    // ---- template values
    engine::Ref<engine::GameObject> _restoredContentPrefab;
    engine::Ref<engine::GameObject> _payloadContentObj;
    engine::Ref<engine::ui::Label> _headerLabel;
    engine::Ref<engine::ui::Label> _okButtonLabel;
    engine::Ref<engine::ui::Sprite> _blueBGSprite;
    std::vector<engine::Ref<engine::ui::Sprite>> _raySprites;
    engine::Ref<UI::Generic::ButtonColor> _buttonColor;
    engine::Ref<engine::ui::Sprite> _buttonFillSprite;
    engine::Ref<engine::ui::Sprite> _buttonGlintSprite;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayout;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override;
    float screenOffset() const override { return -13.0f; }
    void ClosePopupClicked();

    const std::vector<engine::Ref<engine::GameObject>>& rows() const { return _restored.contents; }

protected:
    ENGINE_REFERENCES(PromoCodeRestoredPopup, _restoredContentPrefab, _payloadContentObj, _headerLabel, _okButtonLabel,
                      _blueBGSprite, _raySprites, _buttonColor, _buttonFillSprite, _buttonGlintSprite, _contentLayout);

private:
    void AddRow(const char* icon, const char* key, int32_t count);

    // The rows it made and their widest width; a copy makes its own.
    struct Restored {
        std::vector<engine::Ref<engine::GameObject>> contents;
        float maxWidth = 0.0f;
    };
    engine::FreshInCopies<Restored> _restored;
};
