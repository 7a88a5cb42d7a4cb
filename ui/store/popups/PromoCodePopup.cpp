/*
 * Drives a code-entry popup and a second popup that lists restored items. In the first, a confirm
 * moves the button from Active to Loading, the cleaned field value goes to PromoCodeManager, and
 * the result comes back through HandleError, which either resets the popup or shows an error and
 * leaves the button Inactive. Typing or tapping the field leads back to Active, and Update blinks
 * the caret in between. The second popup reads the manager's restored counts when shown, so these
 * must be set before its Show, and it rebuilds its rows from them. Template references are checked
 * before use, so a part that a template lacks is skipped.
 */
#include "ui/store/popups/PromoCodePopup.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "progression/promocodes/PromoCodeManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/widgets/buttons/ButtonColor.h"
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/topbar/TopBar.h"
#include "ui/rewards/celebration/RestoredContentHelper.h"

#include <algorithm>
#include <cmath>

namespace {

using State = PromoCodePopup::PromoCodeButtonState;
using Tessal::Common::Extensions::StringExtensions;

using Localization::Localized;

// Takes the color by value, so the shared palette entry passed in keeps its own alpha.
engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A null owner or one without a BoxCollider is skipped, which lets SetButtonState pass its
// references unchecked.
void SetCollider(engine::Component* owner, bool enabled) {
    if (!owner) return;
    if (auto* collider = owner->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(enabled);
}

} // namespace

ENGINE_REMAP_REFERENCES(PromoCodePopup, UIPopup)

std::optional<std::string> PromoCodePopup::ErrorText(int32_t code) {
    // 0 means success and is the one code without a text, which HandleError takes as the signal to
    // reset. Several codes can share one text, as 7000 and 7006 do. A code not listed here is
    // shown as a number and not localized, so 42 gives "Error Code: 42".
    switch (code) {
    case 0:
        return std::nullopt;
    case 100:
        return Localized("PROMO_CODES_ERROR_UPDATE_GAME");
    case 101:
        return Localized("PROMO_CODES_ERROR_CONTACT_SUPPORT");
    case 102:
        return Localized("PROMO_CODES_ERROR_ALREADY_OWNED");
    case 7000:
    case 7001:
    case 7002:
    case 7006:
        return Localized("PROMO_CODES_ERROR_TRY_AGAIN");
    case 7004:
        return Localized("PROMO_CODES_ERROR_CODE_NOT_EXIST");
    case 7005:
        return Localized("PROMO_CODES_ERROR_CODE_EXPIRED");
    case 7007:
        return Localized("PROMO_CODES_ERROR_CODE_BEEN_USED");
    default:
        return "Error Code: " + std::to_string(code);
    }
}

void PromoCodePopup::Init() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _titleLabel.get()) title->SetColor(colors.peacock);
    if (engine::ui::Sprite* caret = _codeInputLabelIndicator.get()) caret->SetColor(colors.pigeon);
    // 102/255 is an alpha of 0.4, so the box tints what lies behind it while its label stays in
    // full color.
    if (engine::ui::Sprite* box = _errorBoxSprite.get()) box->SetColor(WithAlpha(colors.peach, 102.0f / 255.0f));
    if (engine::ui::Label* error = _errorBoxLabel.get()) error->SetColor(colors.crimson);
    if (UI::Generic::ButtonPressedColorChange* button = _buttonColorChanger.get()) {
        button->SetNormalColor(colors.grass);
        button->SetPressedColor(colors.avocado);
    }
    if (engine::ui::TextField* input = _input.get()) {
        input->characterLimit = kMaxCodeLength;
        // The callback holds a Ref instead of a bare this and checks it on each change, so a
        // change reported after the popup is gone does nothing.
        engine::Ref<PromoCodePopup> self(this);
        _inputChanged = input->onChange.Subscribe([self](engine::ui::TextField&) {
            if (PromoCodePopup* popup = self.get()) popup->CheckInputField();
        });
    }
    if (engine::ui::Widget* guide = _charactersGuide.get()) {
        // The offset has to be in place before FitArtwork runs on the next frame, because the
        // guide's size there depends on this anchor.
        guide->topAnchor.absolute = static_cast<float>(TopBar::GetTopBarOffset());
        // The guide has its final size only once laid out.
        Tessal::Common::Timer::Timer::ExecuteNextFrame(refparts::WhileAlive<&PromoCodePopup::FitArtwork>(*this));
    }
}

std::optional<PromoCodePopup::ArtworkSize> PromoCodePopup::FitInside(int32_t guideWidth, int32_t guideHeight,
                                                                     int32_t textureWidth, int32_t textureHeight) {
    // Rules out a division by zero below, both in the aspect and in the division by it.
    if (guideWidth <= 0 || guideHeight <= 0 || textureWidth <= 0 || textureHeight <= 0) return std::nullopt;
    const double aspect = static_cast<double>(textureWidth) / textureHeight;
    // Compares the height that the full guide width would need with the height there is. A 512x512
    // texture in a 400x300 guide would need 400, so the height limits it and the result is
    // 300x300. A 512x256 texture in a 200x300 guide needs only 100, so the result is 200x100. The
    // computed side is rounded up, so it can't become 0.
    if (guideWidth / aspect > guideHeight)
        return ArtworkSize{static_cast<int32_t>(std::ceil(aspect * guideHeight)), guideHeight};
    return ArtworkSize{guideWidth, static_cast<int32_t>(std::ceil(guideWidth / aspect))};
}

// Runs one frame after Init. It sizes the artwork to the guide and moves it to the guide's x and
// z, while its vertical distance from the guide scales with its height.
void PromoCodePopup::FitArtwork() {
    engine::ui::Widget* guide = _charactersGuide.get();
    engine::ui::TextureWidget* artwork = _charactersTexture.get();
    if (!guide || !artwork) return;
    // Brings the guide's size up to date with the top offset from Init before width and height are
    // read.
    guide->UpdateAnchors();
    const engine::Texture* texture = artwork->mainTexture().get();
    if (!texture) return;
    const std::optional<ArtworkSize> size =
        FitInside(guide->width(), guide->height(), texture->width(), texture->height());
    // Must be read before SetDimensions overwrites it. It is also the divisor below, hence the
    // check for a positive value.
    const int32_t oldHeight = artwork->height();
    if (!size || oldHeight <= 0) return;
    const engine::Vector3 at = guide->transform()->localPosition();
    // With the artwork 40 above the guide and its height going from 200 to 300, the distance
    // becomes 40 * 300 / 200 = 60.
    const float distance = (artwork->transform()->localPosition().y - at.y) * size->height / oldHeight;
    artwork->SetDimensions(size->width, size->height);
    artwork->transform()->SetLocalPosition({at.x, at.y + distance, at.z});
}

float PromoCodePopup::screenOffset() const {
    // The lowest float marks an offset not yet computed. The result is kept for the life of this
    // popup object, so the screen size is read once.
    if (_typing.cachedOffset == std::numeric_limits<float>::lowest()) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float shorter = std::min(w, h);
        // Longer side over shorter, so the orientation does not matter. 960x640 gives 1.5 and
        // takes the 13 offset, while 1136x640 gives 1.775 and takes -18. A screen of size zero
        // gives 0 and also ends up with -18.
        const float aspect = shorter > 0.0f ? std::max(w, h) / shorter : 0.0f;
        _typing.cachedOffset =
            UIScreen::CalculateCenterOffsetFromTopOffset(aspect >= 1.5f && aspect <= 1.6f ? 13.0f : -18.0f);
    }
    return _typing.cachedOffset;
}

// Returns a reused popup to its starting state: empty field, active button, no error box and no
// caret.
void PromoCodePopup::Show() {
    if (engine::ui::Label* title = _titleLabel.get()) title->SetText(Localized("PROMO_CODES_POPUP_DESCRIPTION"));
    SetButtonState(State::Active);
    if (engine::ui::TextField* input = _input.get()) {
        input->activeTextColor = UI::ColorData::instance().midnight;
        engine::Transform* parent = input->transform()->parent();
        if (parent) {
            parent->gameObject()->SetActive(false);
            parent->gameObject()->SetActive(true);
        }
        input->SetValue("");
    }
    if (engine::GameObject* box = _errorBoxObject.get()) box->SetActive(false);
    // Stays after the field is emptied, since a change callback would run CheckInputField, which
    // turns the caret on.
    ShowCaret(false);
    _typing.fieldClicked = false;
}

// The one place where the button state changes, so that colors, spinner and colliders stay in step
// with it. Active accepts a confirm, Loading shows the spinner, and Inactive is the look after an
// error.
void PromoCodePopup::SetButtonState(State state) {
    _typing.buttonState = state;
    const UI::ColorData& colors = UI::ColorData::instance();
    const bool loading = state == State::Loading;
    if (engine::ui::Sprite* fill = _okButtonFillSprite.get())
        fill->SetColor(state == State::Active ? colors.grass : colors.slate);
    if (engine::ui::Sprite* overlay = _okButtonOverlaySprite.get()) {
        overlay->gameObject()->SetActive(!loading);
        overlay->SetColor(state == State::Active ? colors.spring : colors.stroking);
    }
    if (engine::GameObject* tick = _okButtonCheckmark.get()) tick->SetActive(!loading);
    if (engine::GameObject* spinner = _okButtonSpinner.get()) spinner->SetActive(loading);
    // The button can be pressed only while Active. The field is blocked only while Loading, so
    // after an error the player can still tap it and start again.
    SetCollider(_buttonColorChanger.get(), state == State::Active);
    SetCollider(_input.get(), !loading);
    if (engine::ui::TextField* input = _input.get())
        input->activeTextColor = state == State::Active     ? colors.midnight
                                 : state == State::Inactive ? colors.crimson
                                                            : colors.pigeon;
    if (engine::ui::Label* code = _codeInputLabel.get())
        code->SetColor(state == State::Active     ? colors.midnight
                       : state == State::Inactive ? colors.crimson
                                                  : colors.pigeon);
}

std::optional<std::string> PromoCodePopup::CodeToSend(const std::string& value) {
    const std::string_view trimmed = StringExtensions::Trim(value);
    // The limit is in bytes: a UTF-8 character takes up to 4, so 32 characters may need 128 bytes.
    if (trimmed.empty() || trimmed.size() > static_cast<size_t>(kMaxCodeLength) * 4) return std::nullopt;
    for (char c : trimmed) {
        // Without the cast, bytes of non-ASCII letters could be negative where char is signed and
        // would be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    }
    // For example "  AbC1 " is sent as "abc1". Spaces inside the code are kept.
    return StringExtensions::ToLowerInvariant(trimmed);
}

void PromoCodePopup::OnFindPromoCodeClicked() {
    // Together with the switch to Loading on the next line, this keeps a second click from
    // starting another request while one is running.
    if (_typing.buttonState != State::Active) return;
    SetButtonState(State::Loading);
    ShowCaret(false);
    _typing.fieldClicked = false;
    // The field's value, never the label's text: the label may show markup.
    const std::optional<std::string> code = CodeToSend(_input ? _input->value() : std::string());
    // A refused code takes the same way out as a result from the manager, so the button does not
    // stay in Loading.
    if (!code) {
        HandleError(PromoCodeManager::NO_CODE_ENTERED);
        return;
    }
    PromoCodeManager::instance().ActivateCode(*code, refparts::WhileAlive<&PromoCodePopup::HandleError>(*this));
}

// Receives the manager's result as well as the local refusal. Either branch leaves Loading:
// success goes back to Active, an error to Inactive.
void PromoCodePopup::HandleError(int32_t code) {
    const std::optional<std::string> text = ErrorText(code);
    if (!text) {
        ResetPopup();
        return;
    }
    if (engine::GameObject* box = _errorBoxObject.get()) box->SetActive(true);
    SetButtonState(State::Inactive);
    if (engine::ui::Label* label = _errorBoxLabel.get()) label->SetText(*text);
}

void PromoCodePopup::ResetPopup() {
    if (engine::ui::TextField* input = _input.get()) input->SetValue("");
    if (engine::GameObject* box = _errorBoxObject.get()) box->SetActive(false);
    SetButtonState(State::Active);
}

void PromoCodePopup::EntryFieldClicked() {
    // ResetPopup would make the button Active again while the request is still running.
    if (_typing.buttonState == State::Loading) return;
    // Tapping the field also erases what was typed before, along with an error on show.
    ResetPopup();
    _typing.fieldClicked = true;
    ShowCaret(true);
    _typing.caretWait = COUNTDOWN_DURATION;
}

void PromoCodePopup::CheckInputField() {
    // Only Inactive is changed. A field change during Loading must not enable the button again.
    if (_typing.buttonState == State::Inactive) {
        // Typing after an error starts over.
        if (engine::GameObject* box = _errorBoxObject.get()) box->SetActive(false);
        SetButtonState(State::Active);
    }
    ShowCaret(true);
    // Restarting the wait with each change keeps the caret from blinking off right after a
    // keystroke.
    _typing.caretWait = COUNTDOWN_DURATION;
    engine::ui::Label* label = _codeInputLabel.get();
    engine::ui::Sprite* caret = _codeInputLabelIndicator.get();
    if (!label || !caret) return;
    // Puts the caret 2 units past the printed text, taking the label's position as the text's left
    // edge. A label at -100 with 60 of text puts it at -38.
    const float x = label->transform()->localPosition().x + label->printedSize().x + 2.0f;
    caret->transform()->SetLocalPosition({x, caret->transform()->localPosition().y, 0.0f});
}

void PromoCodePopup::ShowCaret(bool shown) {
    if (engine::ui::Sprite* caret = _codeInputLabelIndicator.get()) caret->gameObject()->SetActive(shown);
}

bool PromoCodePopup::caretShown() const {
    const engine::ui::Sprite* caret = _codeInputLabelIndicator.get();
    return caret && caret->gameObject()->activeSelf();
}

void PromoCodePopup::Update() {
    // Blinking starts with a tap on the field and ends with a confirm, Show or Hide.
    if (!_typing.fieldClicked) return;
    // The caret flips once the wait is used up, about every half second, and the wait then starts
    // anew before this frame's time is taken off.
    if (_typing.caretWait <= 0.0f) {
        ShowCaret(!caretShown());
        _typing.caretWait = COUNTDOWN_DURATION;
    }
    _typing.caretWait -= engine::Time::deltaTime();
    // No caret without the keyboard to type with.
    if (engine::Application::isMobilePlatform() && !engine::ui::TextField::keyboardVisible()) ShowCaret(false);
}

void PromoCodePopup::Hide() {
    UIPopup::Hide();
    // The button state is left as it is here; the next Show sets it back to Active.
    PromoCodeManager::instance().StopGetRoutine();
    if (engine::ui::TextField* input = _input.get()) input->SetSelected(false);
    _typing.fieldClicked = false;
}

ENGINE_REMAP_REFERENCES(PromoCodeRestoredPopup, UIPopup)

void PromoCodeRestoredPopup::Init() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* header = _headerLabel.get()) header->SetColor(colors.midnight);
    if (engine::ui::Sprite* background = _blueBGSprite.get()) background->SetColor(colors.smurf);
    for (const engine::Ref<engine::ui::Sprite>& ray : _raySprites)
        if (engine::ui::Sprite* sprite = ray.get()) sprite->SetColor(WithAlpha(colors.white, RAY_COLOR_ALPHA));
    if (engine::ui::Sprite* fill = _buttonFillSprite.get()) fill->SetColor(colors.grass);
    if (engine::ui::Sprite* glint = _buttonGlintSprite.get()) glint->SetColor(colors.spring);
    if (UI::Generic::ButtonColor* button = _buttonColor.get()) {
        button->SetNormalColor(colors.grass);
        button->SetPressedColor(colors.avocado);
    }
    _restored.contents.clear();
}

void PromoCodeRestoredPopup::Show() {
    if (engine::ui::Label* header = _headerLabel.get()) header->SetText(Localized("PROMO_CODES_ITEMS_RESTORED"));
    if (engine::ui::Label* ok = _okButtonLabel.get()) ok->SetText(Localized("OK"));
    // Rows of an earlier show are destroyed at once, so the layout pass below does not place them
    // among the new ones.
    for (const engine::Ref<engine::GameObject>& row : _restored.contents)
        if (engine::GameObject* object = row.get()) engine::DestroyImmediate(object);
    _restored.contents.clear();
    // Has to be cleared before the AddRow calls, which only ever raise it; otherwise an earlier,
    // wider list would shift the new rows.
    _restored.maxWidth = 0.0f;
    const PromoCodeManager& manager = PromoCodeManager::instance();
    AddRow(kCharacterIcon, "PROMO_CODES_CHARACTERS_RESTORED", manager.restoredNumberOfCharacters);
    AddRow(kBoardsIcon, "PROMO_CODES_BOARDS_RESTORED", manager.restoredNumberOfBoards);
    AddRow(kKeysIcon, "PROMO_CODES_KEYS_RESTORED", manager.restoredNumberOfKeys);
    AddRow(kCoinsIcon, "PROMO_CODES_COINS_RESTORED", manager.restoredNumberOfCoins);
    // One left edge for all rows, the block centred.
    const float x = -0.5f * _restored.maxWidth - 10.5f;
    // The position can be set only after the last AddRow, when the widest row is known. With
    // widths of 150 and 200, x is -0.5 * 200 - 10.5 = -110.5 for both rows.
    for (const engine::Ref<engine::GameObject>& row : _restored.contents) {
        if (engine::GameObject* object = row.get()) {
            engine::Vector3 position = object->transform()->localPosition();
            position.x = x;
            object->transform()->SetLocalPosition(position);
        }
    }
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) {
        layout->Align(true);
        // The second pass runs a frame later, when the layout may be gone, so it goes through a
        // Ref and a check.
        engine::Ref<UI::Generic::Layout::Layout> later(layout);
        Tessal::Common::Timer::Timer::ExecuteNextFrame([later] {
            if (UI::Generic::Layout::Layout* l = later.get()) l->Align(true);
        });
    }
    for (engine::ui::Widget* widget : gameObject()->GetComponentsInChildren<engine::ui::Widget>(false))
        widget->UpdateAnchors();
}

void PromoCodeRestoredPopup::AddRow(const char* icon, const char* key, int32_t count) {
    // A kind with nothing restored gets no row and does not count towards the width.
    if (count == 0 || !_restoredContentPrefab || !_payloadContentObj) return;
    engine::GameObject* row = engine::Instantiate(_restoredContentPrefab.get(), _payloadContentObj->transform());
    row->SetActive(true);
    if (auto* helper = row->GetComponent<RestoredContentHelper>())
        helper->Setup(icon, StringExtensions::Format(Localized(key), count));
    float width = 0.0f;
    // Adds up the widths of the row's child widgets, leaving out one on the row itself. An icon of
    // 40 and a label of 160 give 200. The texts are set before this, so the sum is taken with the
    // final content.
    for (engine::ui::Widget* widget : row->GetComponentsInChildren<engine::ui::Widget>(false))
        if (widget->gameObject() != row) width += static_cast<float>(widget->width());
    _restored.maxWidth = std::max(_restored.maxWidth, width);
    _restored.contents.emplace_back(row);
}

void PromoCodeRestoredPopup::ClosePopupClicked() {
    // Closes through the controller instead of calling Hide directly, and does nothing when there
    // is no controller.
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}
