/*
 * Supplies the building blocks the cloud-save popups are put together from, at two separate times.
 * While a template is built, the part functions create widgets and store references to them in the
 * structs a popup holds. While a popup is up, the other functions work through those references
 * and the screen controller. An empty reference or an absent controller makes these helpers do
 * nothing, so a popup may leave optional parts out. Depths are shared out here too: backdrop 0,
 * fill 1, button 4, labels 6, spinners and improvement marks 7, close button 8.
 */
#include "cloudsave/popups/CloudSavePopupParts.h"

#include "cloudsave/CloudSaveDecorator.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/ITopBar.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include <boost/describe/enum_to_string.hpp>

#include <utility>

namespace Cloud::UI {

std::string Text(std::string_view key) {
    return Localization::Localized(key);
}

// The key is localized first and the argument put in afterwards, so the argument must already be
// the text to show; it is not looked up as a key.
std::string Text(std::string_view key, const std::string& argument) {
    return engine::FormatIndexed(Text(key), {argument});
}

void SetColor(const engine::Ref<engine::ui::Label>& label, engine::Color color) {
    if (engine::ui::Label* l = label.get()) l->SetColor(color);
}

void SetColors(const engine::Ref<engine::ui::Label>& label, engine::Color color, engine::Color outline) {
    engine::ui::Label* l = label.get();
    if (!l) return;
    l->SetColor(color);
    l->SetEffectStyle(engine::ui::LabelEffect::Outline);
    l->SetEffectColor(outline);
}

void EnableCollider(const engine::Ref<engine::ui::BoxCollider>& collider, bool enabled) {
    if (engine::ui::BoxCollider* c = collider.get()) c->SetEnabled(enabled);
}

// The height has to be set before the broadcast, because the widgets below work out their anchors
// again when the message arrives. The message goes out by name, so the string must match the
// receivers' method name.
void AdjustHeight(const engine::Ref<engine::ui::Sprite>& fill, int32_t height) {
    engine::ui::Sprite* sprite = fill.get();
    if (!sprite) return;
    sprite->SetHeight(height);
    engine::ui::Messages::Broadcast(*sprite->gameObject(), "ResetAndUpdateAnchors");
}

// Without a controller the request is dropped and the caller is not told.
void PushPopup(std::string_view name) {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(name);
}

void QueuePopup(std::string_view name) {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->QueuePopup(name);
}

void CloseActivePopup() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
}

void CloseActivePopups(std::string_view upToAndIncluding) {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->CloseActivePopups(upToAndIncluding);
}

// An empty string also stands for an absent controller, so compare the result with a known popup
// name and don't read more into it.
std::string CurrentPopupName() {
    UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->GetCurrentPopupName() : std::string();
}

void QueueStateSlideIn(CloudSaveState state) {
    CloudSave::environment().QueueCloudSaveSlideIn(state);
}

// The text is localized when the slide-in is queued, not when it appears. It carries finished
// text, so pass a key here and not a translated string.
void QueueMessageSlideIn(std::string_view key) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::CloudSaveMessage;
    slideIn.stringValue = Text(key);
    screens->QueueSlideIn(slideIn);
}

void ShowTopBar(bool show) {
    UIScreenController* screens = UIScreenController::Instance();
    if (ITopBar* bar = screens ? screens->topBar() : nullptr) bar->ShowTopBar(show);
}

// The empty default makes enum_to_string return "" for a value it has no name for, so the
// std::string is never built from a null pointer.
std::string StateName() {
    const CloudSaveState state = CloudSave::state();
    const char* name = state == CloudSaveState::Error ? boost::describe::enum_to_string(CloudSave::errorState(), "")
                                                      : boost::describe::enum_to_string(state, "");
    return name;
}

// The result tells whether there was a resolver to ask; what the resolver itself does is not
// checked. Callers should announce or log a resolution only on true.
bool ResolveConflict(bool toTheirs) {
    Internal::CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
    if (!resolver) {
        // No resolver while the state still says Conflict means the two disagree, so the state is
        // refreshed. In other states the conflict is already over and nothing needs to be done.
        if (CloudSave::state() == CloudSaveState::Conflict) CloudSave::RefreshState(false);
        return false;
    }
    if (toTheirs)
        resolver->ResolveToTheirs(false);
    else
        resolver->ResolveToMine(false);
    return true;
}

// On Android the flag is ignored and Google is recorded. On an iPhone true records Apple and false
// Game Center. Elsewhere the value saved earlier stays as it is.
void RecordAttemptedPlatform(bool withApple) {
    ICloudSaveEnvironment& env = CloudSave::environment();
    if (env.isIPhone())
        UserSave::SetLastAttemptedCloudSavePlatform(withApple ? CloudSaveAuthPlatform::Apple
                                                              : CloudSaveAuthPlatform::GameCenter);
    else if (env.isAndroid())
        UserSave::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Google);
}

// ---- the sign-in buttons

void SignInButton::Busy() {
    // The label's whole object is switched off, not just its text, to make room for the spinner.
    // The collider is left alone here; only the overlay changes the button's look.
    if (engine::ui::Label* l = label.get()) l->gameObject()->SetActive(false);
    SetActive(gameCenterGroup, false);
    SetActive(spinner, true);
    if (UIButtonOverlayOff* look = overlay.get()) look->GoToNotAvailableState();
}

// Brings back the label but not the Game Center group that Busy hid. A popup whose button shows
// the group has to switch it on itself after this call.
void SignInButton::Idle() {
    if (engine::ui::Label* l = label.get()) l->gameObject()->SetActive(true);
    SetActive(spinner, false);
    if (UIButtonOverlayOff* look = overlay.get()) look->GoToNormalState();
    EnableCollider(collider, true);
}

// The spinner's active flag is the only record of being busy, so code that toggles the spinner
// directly also changes this answer. A button without a spinner reads as not busy.
bool SignInButton::IsBusy() const {
    const engine::GameObject* s = spinner.get();
    return s && s->activeSelf();
}

// ---- the progress cells

void ProgressCells::Fill(DateTime savedAt, const std::vector<Internal::CloudSaveComparisonRow>& rows, bool local) {
    using Internal::CloudSaveDecorator;
    // A popup without icons leaves these references empty, and SetIcon then does nothing.
    const auto icon = [this](size_t i, Internal::CloudSaveComparisonElement element) {
        SetIcon(icons[i], CloudSaveDecorator::GetIconName(element));
    };
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    // An improvement reads in grape, the rest in white, all outlined in royale.
    const auto mark = [&](size_t i, bool improvement) {
        SetActive(improvements[i], improvement);
        SetColors(cells[i], improvement ? palette.grape : palette.white, palette.royale);
    };
    for (size_t i = 0; i < kCells; ++i) {
        // Even cells get a background: with three cells, 0 and 2 are striped and 1 is plain. The
        // tint is set on hidden backgrounds too, at 0.4 opacity.
        SetActive(backgrounds[i], i % 2 == 0);
        if (engine::GameObject* background = backgrounds[i].get()) {
            if (auto* sprite = background->GetComponent<engine::ui::Sprite>())
                sprite->SetColor(engine::Color(palette.boston.r, palette.boston.g, palette.boston.b, 0.4f));
        }
    }
    // Cell 0 is kept for the save time, which is never marked as an improvement.
    icon(0, Internal::CloudSaveComparisonElement::LastModifiedTime);
    SetText(cells[0], CloudSaveDecorator::FormatDateTime(savedAt));
    mark(0, false);
    // Cell i shows row i - 1, so of five rows only rows 0 and 1 appear, in cells 1 and 2. The
    // order of the rows therefore decides what the player sees. With a single row the loop stops
    // after cell 1, and cell 2 keeps its earlier text and mark.
    for (size_t i = 1; i < kCells && i - 1 < rows.size(); ++i) {
        const Internal::CloudSaveComparisonRow& row = rows[i - 1];
        icon(i, row.id);
        SetText(cells[i], CloudSaveDecorator::FormatValueWithTitle(row.id, local ? row.localValue : row.onlineValue));
        mark(i, local ? row.isLocalImprovement : row.isOnlineImprovement);
    }
}

// Cells run downwards: a top of 36 and a spacing of 36 give y = 36, 0 and -36. Only labels and
// marks are made here; a popup that wants icons or backgrounds adds them to the struct itself.
void ProgressCellsPart(engine::GameObject& parent, ProgressCells& into, float top, float spacing) {
    for (size_t i = 0; i < ProgressCells::kCells; ++i) {
        const float y = top - spacing * static_cast<float>(i);
        const std::string index = std::to_string(i);
        into.cells[i] = LabelPart(parent, "Cell" + index, 100, 30, {0.0f, y, 0.0f});
        into.improvements[i] = SpritePart(parent, "Improvement" + index, 14, 14, 7, {56.0f, y, 0.0f})->gameObject();
    }
}

// ---- templates

std::string PopupTemplatePath(std::string_view screen) {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(screen);
}

// Framed wraps the builder in a new one, which is run on the root at once.
void BuildFramedPopup(engine::GameObject& root, const engine::Resources::TemplateBuilder& build) {
    PopupScheme::Framed(build)(root);
}

// ---- template parts

engine::ui::Sprite* FramedRootPart(engine::GameObject& root, PopupScheme::Size size, int32_t width, int32_t height) {
    // The body belongs under the returned fill, not under the root, and starts at depth 2 to draw
    // above it.
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<PopupScheme>()->_size = size;
    SpritePart(root, "0Background", 2, 2, 0, {});
    return SpritePart(root, "1BGFill", width, height, 1, {});
}

engine::ui::Label* LabelPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                             engine::Vector3 position) {
    auto* label = uitemplate::Part(parent, std::move(name), position)->AddComponent<engine::ui::Label>();
    label->SetDimensions(width, height);
    label->SetDepth(6);
    // Text too long for the box is shrunk to fit, so a long translation does not spill over its
    // neighbours.
    label->SetOverflowMethod(engine::ui::Overflow::ShrinkContent);
    return label;
}

engine::ui::Sprite* SpritePart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                               int32_t depth, engine::Vector3 position) {
    return uitemplate::WidgetPart<engine::ui::Sprite>(parent, std::move(name), width, height, depth, position);
}

engine::ui::Sprite* FittedIconPart(engine::GameObject& parent, std::string name, int32_t size, int32_t depth,
                                   engine::Vector3 position) {
    // The frame's name is made from name before the next line moves it away; swapping the two
    // lines would lose the name. Frame and sprite are siblings under the parent, and the fit
    // component links them.
    auto* frame = uitemplate::WidgetPart<engine::ui::Widget>(parent, name + "Frame", size, size, depth, position);
    engine::ui::Sprite* sprite = SpritePart(parent, std::move(name), size, size, depth, position);
    auto* fit = sprite->gameObject()->AddComponent<::UI::Generic::FitSpriteToWidget>();
    fit->_spriteToFit = sprite;
    fit->SetWidgetContainer(frame);
    return sprite;
}

void SetIcon(const engine::Ref<engine::ui::Sprite>& icon, const std::string& spriteName) {
    engine::ui::Sprite* sprite = icon.get();
    if (!sprite) return;
    sprite->SetSpriteName(spriteName);
    // Fitting comes after the sprite change because the new art may have other proportions than
    // the old.
    if (auto* fit = sprite->gameObject()->GetComponent<::UI::Generic::FitSpriteToWidget>()) fit->FitNow();
}

// Returns the fill, whose object is the button itself. The label is handed out through the
// optional pointer, for callers that set its text or colour later.
engine::ui::Sprite* ButtonPart(engine::GameObject& parent, engine::Component& target, std::string name,
                               engine::Vector3 position, engine::ui::ClickEvent::Method method, std::string methodName,
                               engine::ui::Label** label) {
    engine::ui::Sprite* fill = SpritePart(parent, std::move(name), 110, 44, 4, position);
    engine::GameObject* button = fill->gameObject();
    engine::ui::Label* text = LabelPart(*button, "Label", 100, 30, {});
    if (label) *label = text;
    // The touch area is taken from the fill's size, so the fill must have its dimensions by now.
    // SignInButtonPart later looks this collider up on the same object.
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    button->AddComponent<engine::ui::ClickEvent>()->Add(target, method, std::move(methodName));
    return fill;
}

// Extends a plain button and records its parts in the struct, which Busy and Idle then work on.
// Neither look is chosen here, so the popup has to call one of them itself. Without the Game
// Center group its two references stay empty.
void SignInButtonPart(engine::GameObject& parent, engine::Component& target, SignInButton& into, std::string name,
                      engine::Vector3 position, engine::ui::ClickEvent::Method method, std::string methodName,
                      bool gameCenterGroup) {
    engine::ui::Label* label = nullptr;
    engine::ui::Sprite* fill =
        ButtonPart(parent, target, std::move(name), position, method, std::move(methodName), &label);
    engine::GameObject& button = *fill->gameObject();
    into.button = &button;
    into.label = label;
    if (gameCenterGroup) {
        engine::GameObject* group = uitemplate::Part(button, "GameCenterLabel", {});
        into.gameCenterGroup = group;
        SpritePart(*group, "GameCenterMark", 20, 20, 6, {-40.0f, 0.0f, 0.0f});
        engine::ui::Label* gameCenterLabel = LabelPart(*group, "Label", 74, 30, {12.0f, 0.0f, 0.0f});
        // The service's own name beside its mark; a popup may give its own text.
        gameCenterLabel->SetText("Game Center");
        into.gameCenterLabel = gameCenterLabel;
    }
    into.spinner = SpritePart(button, "Spinner", 24, 24, 7, {})->gameObject();
    auto* overlay = button.AddComponent<UIButtonOverlayOff>();
    overlay->_fillSprite = fill;
    into.overlay = overlay;
    // ButtonPart has already added the collider; this only keeps a reference, so that Idle can
    // enable it.
    into.collider = button.GetComponent<engine::ui::BoxCollider>();
}

// With no method given, the popup must really be a UIPopup, since the cast is unchecked, and any
// method name passed in is replaced. The into pointer may be null when the popup has no need to
// reach the button later.
void CloseButtonPart(engine::GameObject& parent, engine::Component& popup, engine::Ref<engine::GameObject>* into,
                     engine::ui::ClickEvent::Method method, std::string methodName) {
    engine::ui::Sprite* close = SpritePart(parent, "CloseButton", 40, 40, 8, {});
    close->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(close);
    if (!method) {
        method = [](engine::Component& c) { static_cast<UIPopup&>(c).ClosePopup(); };
        methodName = "UIPopup.ClosePopup";
    }
    close->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(popup, method, std::move(methodName));
    if (into) *into = close->gameObject();
}

} // namespace Cloud::UI
