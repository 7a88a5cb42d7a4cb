/*
 * Restyles a popup template's frame once its builder has run. Framed wraps the builder and then
 * calls Apply, which looks the parts up by name, keeps them in the component's references and
 * passes them through the set-up steps. The order matters: the body gets its size and place before
 * the outline and the close button are anchored to it, and both are skipped without a body. The
 * close button comes last because it shares its click list with the background.
 */
#include "ui/framework/popups/PopupScheme.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/framework/widgets/buttons/ButtonColor.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Black at 204 of 255, which is 80 percent opaque; used when the popup has no colour of its own.
constexpr engine::Color32 kDimmed{0, 0, 0, 204};
// The close button: a square over the body's top-right corner, reaching this far
// into the body and this far out of it.
constexpr float kCloseInside = 25.0f;
// Together the two reaches make the button's side: 25 + 7 = 32.
constexpr float kCloseOutside = 7.0f;

} // namespace

ENGINE_REMAP_REFERENCES(PopupScheme, engine::Behaviour)

bool PopupScheme::TryFindChild(engine::Transform* parent, engine::Transform*& child,
                               std::initializer_list<std::string_view> names) {
    // Cleared first, so a failed search leaves null whatever the caller passed in.
    child = nullptr;
    if (!parent) return false;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        engine::Transform* candidate = parent->GetChild(i);
        const std::string& name = candidate->gameObject()->name();
        // The order of the hierarchy decides, not the order of the names: the first object met
        // that bears one of them wins.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            child = candidate;
            return true;
        }
        if (TryFindChild(candidate, child, names)) return true;
    }
    return false;
}

// Positive offsets move a side right or up, so a negative left or bottom and a positive right or
// top make the widget larger than its target.
void PopupScheme::SetAnchorsRegular(engine::ui::Widget& widget, engine::Transform* target, float left, float right,
                                    float bottom, float top) {
    widget.leftAnchor.Set(target, ANCHOR_LEFT, left);
    widget.rightAnchor.Set(target, ANCHOR_RIGHT, right);
    widget.bottomAnchor.Set(target, ANCHOR_BOTTOM, bottom);
    widget.topAnchor.Set(target, ANCHOR_TOP, top);
}

void PopupScheme::RemoveAnchors(engine::ui::Widget& widget) {
    widget.ClearAnchors();
}

// False as well when the root has no panel. Parts drawn by another panel are then anchored but not
// moved under the body.
bool PopupScheme::IsSamePanel(const engine::ui::Widget& widget) const {
    const engine::ui::Panel* rootPanel = gameObject()->GetComponent<engine::ui::Panel>();
    return rootPanel && widget.panel() == rootPanel;
}

// Looked up by the root's present name; null when it has no entry. The pointer leads into this
// component's own map.
const PopupScheme::CustomSetup* PopupScheme::Custom() const {
    auto it = _customSetup.find(gameObject()->name());
    return it == _customSetup.end() ? nullptr : &it->second;
}

// The first object with a matching name settles it: if that one has no sprite the result is null,
// and the search does not go on.
engine::ui::Sprite* PopupScheme::Find(std::initializer_list<std::string_view> names) const {
    engine::Transform* found = nullptr;
    if (!TryFindChild(transform(), found, names)) return nullptr;
    return found->gameObject()->GetComponent<engine::ui::Sprite>();
}

// A part not found keeps the reference it had. Each list also holds the name its set-up step gives
// the part, so applying the scheme again finds the same parts.
void PopupScheme::ResetReferences() {
    if (engine::ui::Sprite* background = Find({"Background", "0Background"})) _background = background;
    if (engine::ui::Sprite* fill = Find({"BGFill", "0BGFill", "1BGFill"})) _bgFill = fill;
    if (engine::ui::Sprite* outline = Find({"BGOutline", "Outline", "0BGOutline", "1BGOutline", "2BGOutline"}))
        _bgOutline = outline;
    if (engine::ui::Sprite* close = Find({"CloseButton", "1CloseButton"})) _closeButton = close;
}

void PopupScheme::Apply() {
    ResetReferences();
    if (_background) SetupBg();
    if (_bgFill) SetupBgFill();
    if (_bgOutline && _bgFill) SetupBgOutline();
    if (_closeButton && _bgFill) SetupCloseButton();
}

engine::Resources::TemplateBuilder PopupScheme::Framed(engine::Resources::TemplateBuilder build) {
    // The returned builder owns the wrapped one. An empty builder is skipped, and a root without a
    // scheme is left as built.
    return [build = std::move(build)](engine::GameObject& root) {
        if (build) build(root);
        if (PopupScheme* scheme = root.GetComponent<PopupScheme>()) scheme->Apply();
    };
}

void PopupScheme::SetupBg() {
    engine::ui::Sprite* background = _background.get();
    if (!background) return;
    background->gameObject()->SetName("Background");
    background->transform()->SetParent(transform());
    // After the change of parent, since the place among siblings counts within the new parent.
    background->transform()->SetAsFirstSibling();
    background->SetPivot(engine::ui::Pivot::Center);
    const CustomSetup* custom = Custom();
    // An entry may set only a height, so the colour is checked separately and falls back to the
    // dimmed one.
    background->SetColor(custom && custom->backgroundColor ? *custom->backgroundColor : kDimmed);
    // The whole root, one unit more on each side.
    SetAnchorsRegular(*background, transform(), -1.0f, 1.0f, -1.0f, 1.0f);
    background->SetUpdateAnchors(engine::ui::AnchorUpdate::OnEnable);
    background->ResetAndUpdateAnchors();
}

void PopupScheme::SetupBgFill() {
    engine::ui::Sprite* fill = _bgFill.get();
    if (!fill) return;
    fill->gameObject()->SetName("BGFill");
    // Old anchors go first, or they could pull the body away from the size and place set below.
    RemoveAnchors(*fill);
    fill->transform()->SetParent(transform());
    fill->SetPivot(engine::ui::Pivot::Center);
    fill->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    const CustomSetup* custom = Custom();
    const int32_t maxHeight = custom && custom->maxHeight ? *custom->maxHeight : HEIGHT_MAX;
    // Only a cap: 230 stays 230, while 500 becomes 432, or 460 for a popup whose entry allows
    // that.
    fill->SetHeight(std::min(fill->height(), maxHeight));
    fill->SetWidth(_size == Size::Large ? WIDTH_LARGE : WIDTH_MEDIUM);
    fill->ResetAndUpdateAnchors();
    // Touches on the body stay off the background.
    auto* collider = fill->gameObject()->GetComponent<engine::ui::BoxCollider>();
    // An existing collider is reused, so applying the scheme twice does not stack a second one.
    if (!collider) collider = fill->gameObject()->AddComponent<engine::ui::BoxCollider>();
    collider->FitToWidget(fill);
    fill->autoResizeBoxCollider = true;
}

void PopupScheme::SetupBgOutline() {
    engine::ui::Sprite* outline = _bgOutline.get();
    engine::ui::Sprite* fill = _bgFill.get();
    if (!outline || !fill) return;
    outline->gameObject()->SetName("BGOutline");
    if (IsSamePanel(*outline)) {
        // Beneath the body's content.
        outline->transform()->SetParent(fill->transform());
        outline->transform()->SetAsFirstSibling();
    }
    outline->SetSpriteName("popup_outline");
    outline->SetColor(UI::ColorData::instance().stroking);
    outline->SetPivot(engine::ui::Pivot::Center);
    // With the default offsets a body of 280 by 230 gets an outline of 289 by 239, reaching
    // further to the right and below.
    SetAnchorsRegular(*outline, fill->transform(), _outlineAnchor[0], _outlineAnchor[1], _outlineAnchor[2],
                      _outlineAnchor[3]);
    outline->SetUpdateAnchors(engine::ui::AnchorUpdate::OnEnable);
    outline->ResetAndUpdateAnchors();
}

void PopupScheme::SetupCloseButton() {
    engine::ui::Sprite* close = _closeButton.get();
    engine::ui::Sprite* fill = _bgFill.get();
    if (!close || !fill) return;
    engine::GameObject* button = close->gameObject();
    button->SetName("CloseButton");
    if (auto* toolkitColors = button->GetComponent<engine::ui::Button>()) {
        // Removed at once, so the toolkit's button and the house's ButtonColor never both tint the
        // sprite.
        engine::DestroyImmediate(toolkitColors);
        button->AddComponent<UI::Generic::ButtonColor>()->Setup(close, engine::Color::white(),
                                                                engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
    if (IsSamePanel(*close)) {
        close->transform()->SetParent(fill->transform());
        // Just after the outline, which SetupBgOutline has put first when it shares the panel.
        close->transform()->SetSiblingIndex(1);
    }
    close->SetSpriteName("btn_close");
    close->SetPivot(engine::ui::Pivot::Center);
    // Both side anchors hold to the body's right edge and both upright ones to its top. On a body
    // 280 wide, centred at 0, the button runs from 115 to 147 across.
    close->leftAnchor.Set(fill->transform(), ANCHOR_RIGHT, -kCloseInside);
    close->rightAnchor.Set(fill->transform(), ANCHOR_RIGHT, kCloseOutside);
    close->bottomAnchor.Set(fill->transform(), ANCHOR_TOP, -kCloseInside);
    close->topAnchor.Set(fill->transform(), ANCHOR_TOP, kCloseOutside);
    close->SetUpdateAnchors(engine::ui::AnchorUpdate::OnEnable);
    // The same 32 the anchors give, set now so that the collider fitted below already has the
    // right size.
    const int32_t side = static_cast<int32_t>(kCloseInside + kCloseOutside);
    close->SetDimensions(side, side);
    auto* closeArea = button->GetComponent<engine::ui::BoxCollider>();
    if (!closeArea) closeArea = button->AddComponent<engine::ui::BoxCollider>();
    closeArea->FitToWidget(close);
    close->autoResizeBoxCollider = true;
    close->ResetAndUpdateAnchors();

    auto* change = button->GetComponent<UIButtonChangeScreen>();
    // Buttons that change the screen in another way keep their component.
    if (change && change->screenChangeType == UIButtonChangeScreen::ScreenChangeType::ClosePopup) {
        UIPopup* popup = gameObject()->GetComponent<UIPopup>();
        if (!popup) {
            SDebug::LogError("A UIPopup was not found on " + gameObject()->name(), gameObject());
            throw std::runtime_error("Missing UIPopup");
        }
        // Checked before a list is added: two click handlers on one button could both answer a
        // single tap.
        if (button->GetComponent<engine::ui::ClickEvent>()) {
            SDebug::LogError("The close button of " + gameObject()->name() +
                                 " has both a screen-change button and a click list: check it by hand",
                             button);
            throw std::runtime_error("A UIButtonChangeScreen and a ClickEvent on the close button of " +
                                     gameObject()->name());
        }
        engine::DestroyImmediate(change);
        uitemplate::AddClosePopup(*button->AddComponent<engine::ui::ClickEvent>(), *popup);
    }

    engine::ui::Sprite* background = _background.get();
    auto* closeClicks = button->GetComponent<engine::ui::ClickEvent>();
    // A close button with a click list of its own passes it on too; with none, the background
    // takes no clicks.
    if (!background || !closeClicks) return;
    engine::GameObject* backdrop = background->gameObject();
    auto* backgroundClicks = backdrop->GetComponent<engine::ui::ClickEvent>();
    if (!backgroundClicks) backgroundClicks = backdrop->AddComponent<engine::ui::ClickEvent>();
    // A tap on the dimmed background closes the popup exactly as the button does.
    backgroundClicks->ShareListOf(closeClicks);
    auto* backdropArea = backdrop->GetComponent<engine::ui::BoxCollider>();
    if (!backdropArea) backdropArea = backdrop->AddComponent<engine::ui::BoxCollider>();
    // SetupBg has already stretched the background, so the touch area covers the whole root; the
    // body's own collider keeps taps on the body from closing the popup.
    backdropArea->FitToWidget(background);
    background->autoResizeBoxCollider = true;
}
