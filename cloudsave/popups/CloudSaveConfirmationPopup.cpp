/*
 * Asks a yes/no question before a cloud-save step, from a store of ready-made payloads shared by
 * the whole program. An opener first calls PreparePayload, which selects a payload and gives it
 * two actions; Show then copies its texts and icons into the widgets. A click looks up the active
 * payload again, runs the matching action and logs the answer. Build lays out the template whose
 * references Show fills in.
 */
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"

#include "analytics/facade/Flurry.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Strings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include <array>
#include <optional>

namespace Cloud::UI {

namespace {

using State = CloudSaveConfirmationPopupPayload::ConfirmationState;

// The first three arguments are localization keys, resolved here into finished text, so a payload
// keeps its wording if the language changes later. The two actions stay empty until PreparePayload
// sets them.
CloudSaveConfirmationPopupPayload Make(std::string_view text, std::string_view bad, std::string_view good,
                                       std::string icon, std::string accent, std::string flurry) {
    CloudSaveConfirmationPopupPayload payload;
    payload.text = Text(text);
    payload.badButtonText = Text(bad);
    payload.goodButtonText = Text(good);
    payload.cornerIcon = std::move(icon);
    payload.cornerAccentIcon = std::move(accent);
    payload.flurryParameter = std::move(flurry);
    return payload;
}

// Built once, on first use, in the language of that moment.
struct Payloads {
    // The order must match ConfirmationState, because its number is the index: KeepOnline is 2 and
    // so finds the "KeepCloud" entry. Disconnect is the odd one out: its bad button carries out
    // the step and its good button cancels, while the other three cancel with the bad button.
    std::array<CloudSaveConfirmationPopupPayload, 4> byState{
        Make("CLOUDSAVE_CONFIRMATION_DESCRIPTION_DISCONNECT", "CLOUDSAVE_CONFIRMATION_BUTTON_DISCONNECT",
             "CLOUDSAVE_CONFIRMATION_BUTTON_CANCEL", "ic_cloud", "ic_x_red", "Disconnect"),
        Make("CLOUDSAVE_CONFIRMATION_DESCRIPTION_LOCAL", "CLOUDSAVE_CONFIRMATION_BUTTON_CANCEL",
             "CLOUDSAVE_CONFIRMATION_BUTTON_UPLOAD", "ic_phone", "ic_upload", "KeepLocal"),
        Make("CLOUDSAVE_CONFIRMATION_DESCRIPTION_CLOUD", "CLOUDSAVE_CONFIRMATION_BUTTON_CANCEL",
             "CLOUDSAVE_CONFIRMATION_BUTTON_DOWNLOAD", "ic_cloud", "ic_download", "KeepCloud"),
        Make("CLOUDSAVE_CONFIRMATION_DESCRIPTION_LOAD", "CLOUDSAVE_CONFIRMATION_BUTTON_CANCEL",
             "CLOUDSAVE_CONFIRMATION_BUTTON_LOAD", "ic_cloud", "ic_download", "LoadProgress"),
    };
    // Starts at the Disconnect entry, so activePayload has something to return even before the
    // first PreparePayload.
    size_t active = 0;
};

// Held in an optional so that the store can be built late and be dropped again by ResetForTests.
std::optional<Payloads>& ThePayloads() {
    static std::optional<Payloads> payloads;
    return payloads;
}

Payloads& Get() {
    if (!ThePayloads()) ThePayloads().emplace();
    return *ThePayloads();
}

} // namespace

// The actions, with whatever they capture, stay stored after the popup is gone, until the same
// payload is prepared again or the store is reset.
void CloudSaveConfirmationPopupPayload::PreparePayload(ConfirmationState state, std::function<void()> good,
                                                       std::function<void()> bad) {
    Payloads& payloads = Get();
    const auto index = static_cast<int32_t>(state);
    // An enum class can still hold a number outside its names. The check keeps the array index in
    // range: a state of 4 leaves active unchanged.
    if (index >= 0 && index < 4) payloads.active = static_cast<size_t>(index);
    CloudSaveConfirmationPopupPayload& active = payloads.byState[payloads.active];
    active.goodButtonClicked = std::move(good);
    active.badButtonClicked = std::move(bad);
}

// Returns a reference into the shared store: the next PreparePayload can change its actions, and
// ResetForTests leaves it dangling.
CloudSaveConfirmationPopupPayload& CloudSaveConfirmationPopupPayload::activePayload() {
    Payloads& payloads = Get();
    return payloads.byState[payloads.active];
}

// Drops the prepared actions and the selection together with the texts, so the next use starts at
// the Disconnect entry again.
void CloudSaveConfirmationPopupPayload::ResetForTests() {
    ThePayloads().reset();
}

ENGINE_REMAP_REFERENCES(CloudSaveConfirmationPopup, UIPopup)

void CloudSaveConfirmationPopup::Init() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    if (engine::ui::Label* text = _text.get()) text->SetColor(palette.peacock);
    for (const engine::Ref<engine::ui::Label>* button : {&_badButtonLabel, &_goodButtonLabel}) {
        if (engine::ui::Label* label = button->get()) {
            label->SetEffectStyle(engine::ui::LabelEffect::Outline);
            label->SetEffectColor(palette.midnight);
        }
    }
    // Placeholder captions, which Show replaces with the payload's own.
    if (engine::ui::Label* bad = _badButtonLabel.get()) bad->SetText("Bad");
    if (engine::ui::Label* good = _goodButtonLabel.get()) good->SetText("Good");
}

void CloudSaveConfirmationPopup::Show() {
    // Must come before the texts are set, since Init writes the placeholder captions and would
    // overwrite them.
    Init();
    const CloudSaveConfirmationPopupPayload& payload = CloudSaveConfirmationPopupPayload::activePayload();
    if (engine::ui::Label* text = _text.get()) text->SetText(payload.text);
    if (engine::ui::Label* bad = _badButtonLabel.get()) bad->SetText(payload.badButtonText);
    if (engine::ui::Label* good = _goodButtonLabel.get()) good->SetText(payload.goodButtonText);
    SetIcon(_cornerIcon, payload.cornerIcon);
    SetIcon(_cornerAccentIcon, payload.cornerAccentIcon);
}

void CloudSaveConfirmationPopup::GoodButtonClicked() {
    // A copy: the action may prepare another payload.
    const CloudSaveConfirmationPopupPayload payload = CloudSaveConfirmationPopupPayload::activePayload();
    // An empty action is skipped, as calling an empty std::function throws. After the action no
    // member of the popup is read, so the action may close it.
    if (payload.goodButtonClicked) payload.goodButtonClicked();
    // Taken from the copy, so the event names the question that was answered even if the action
    // has prepared another one.
    FlurryLogConfirmationPopup(payload.flurryParameter, "Good");
}

void CloudSaveConfirmationPopup::BadButtonClicked() {
    const CloudSaveConfirmationPopupPayload payload = CloudSaveConfirmationPopupPayload::activePayload();
    if (payload.badButtonClicked) payload.badButtonClicked();
    FlurryLogConfirmationPopup(payload.flurryParameter, "Bad");
}

// The state's name serves both as a key and as a value: the good button on the KeepLocal question
// sends KeepLocal = Good and state = KeepLocal.
void CloudSaveConfirmationPopup::FlurryLogConfirmationPopup(const std::string& parameter, const std::string& value) {
    Flurry::Parameters parameters;
    parameters[parameter] = value;
    parameters["state"] = parameter;
    Flurry::LogEventWithSeveralParameters("CloudSave Confirmation Popup", parameters);
}

namespace {

// Both buttons share one row at y = -72 and differ in x, name and handler.
engine::ui::Label* Button(engine::GameObject& body, CloudSaveConfirmationPopup& popup, std::string name, float x,
                          engine::ui::ClickEvent::Method method, std::string methodName) {
    engine::ui::Label* label = nullptr;
    ButtonPart(body, popup, std::move(name), {x, -72.0f, 0.0f}, method, std::move(methodName), &label);
    return label;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSaveConfirmationPopup>();
    engine::GameObject& body = *FramedRootPart(root, PopupScheme::Size::Medium, 280, 230)->gameObject();
    popup->_text = LabelPart(body, "Text", 240, 110, {0.0f, 30.0f, 0.0f});
    // The icons sit in the body's top left corner, the accent over the icon's corner.
    const auto icon = [&body](std::string name, int32_t size, int32_t depth, engine::Vector3 at) {
        // The frame's name is built from name, so this has to happen before name is moved into the
        // sprite below.
        auto* frame = uitemplate::WidgetPart<engine::ui::Widget>(body, name + "Frame", size, size, depth, at);
        engine::ui::Sprite* sprite = SpritePart(*frame->gameObject(), std::move(name), size, size, depth, {});
        auto* fit = sprite->gameObject()->AddComponent<::UI::Generic::FitSpriteToWidget>();
        fit->_spriteToFit = sprite;
        // The frame is the box the sprite is fitted to, so icons of different proportions can
        // share one layout.
        fit->SetWidgetContainer(frame);
        return sprite;
    };
    popup->_cornerIcon = icon("CornerIcon", 56, 6, {-110.0f, 90.0f, 0.0f});
    // 22 units right of and 20 below the icon's position, one depth higher.
    popup->_cornerAccentIcon = icon("CornerAccentIcon", 26, 7, {-88.0f, 70.0f, 0.0f});
    popup->_badButtonLabel = Button(
        body, *popup, "BadButton", -64.0f,
        [](engine::Component& c) { static_cast<CloudSaveConfirmationPopup&>(c).BadButtonClicked(); },
        "CloudSaveConfirmationPopup.BadButtonClicked");
    popup->_goodButtonLabel = Button(
        body, *popup, "GoodButton", 64.0f,
        [](engine::Component& c) { static_cast<CloudSaveConfirmationPopup&>(c).GoodButtonClicked(); },
        "CloudSaveConfirmationPopup.GoodButtonClicked");
}

} // namespace

std::string CloudSaveConfirmationPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_CONFIRMATION_POPUP);
}

void CloudSaveConfirmationPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
