/*
 * Runs the showing and hiding of a screen around the hooks its derived classes override.
 * ShowIfInactive prepares the object, analytics, footer and position before Show; HideIfActive
 * calls Hide first and then ends the event and switches the object off. _isActive guards both, so
 * repeated calls do nothing. The coin box helpers and the layout calculations are for derived
 * screens to call when they need them.
 */
#include "ui/framework/screens/UIScreen.h"

#include "analytics/facade/Flurry.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "foundation/logging/SDebug.h"
#include "game/hooks/OnboardingTracking.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/controller/access/ScreenControllerAccess.h"
#include "ui/framework/screens/ICoinBox.h"
#include "ui/framework/screens/IFooter.h"
#include "ui/framework/screens/UIScreens.h"

namespace {

// The design height the offsets are laid out for.
constexpr float kLayoutHeight = 480.0f;

// Prefers the interface's own root, then the first root, then the default height, so a layout can
// be calculated before any root exists.
float DesignHeight() {
    const engine::ui::Root* root = ScreenControllerAccess::InterfaceRoot();
    if (!root) root = engine::ui::Root::first();
    return static_cast<float>(root ? root->manualHeight() : engine::ui::Root::kDefaultHeight);
}

} // namespace

IFooter* UIScreen::footerHandler() const {
    const engine::GameObject* footer = _footer.get();
    return footer ? footer->GetComponent<IFooter>() : nullptr;
}

void UIScreen::BackButtonPressed() {
    ScreenControllerAccess::PushScreen(UIScreens::FRONT_SCREEN);
}

void UIScreen::InitializeScreen() {
    AdjustToResolution();
    Init();
}

void UIScreen::ShowIfInactive() {
    if (_isActive) return;
    // The object is active, its footer made and its offset applied by the time Show runs, so Show
    // may use or change them. _isActive is already true, and a nested call returns at once.
    PrepareShow();
    Show();
}

void UIScreen::HideIfActive() {
    if (!_isActive) return;
    // Hide runs while the object is still active; CompleteHide switches it off afterwards.
    Hide();
    CompleteHide();
}

void UIScreen::PrepareShow() {
    engine::GameObject* object = gameObject();
    object->SetActive(true);
    _isActive = true;
    // The menu background comes and goes with other screens: it is not a showing of its own.
    const std::string& objectName = object->name();
    // Looks for the name anywhere in the object's name, so an instance whose name has something
    // added still counts as the menu background.
    if (objectName.find(UIScreens::NOTEBOOK_BACKGROUND) == std::string::npos) {
        const std::string flurryName = GetFlurryName();
        // Kept in a member because CompleteHide must end the event under the name it was started
        // with. A screen without an analytics name uses its object's name.
        _screenShowFlurryEventName = "UI Screen " + (flurryName.empty() ? objectName : flurryName);
        Flurry::LogTimedEvent(_screenShowFlurryEventName);
        if (IOnboardingTracking* tracking = OnboardingTracking::instance()) tracking->LogScreenFlow(objectName);
    }
    if (!_footerInitialized) {
        SetUpFooter();
        // Set even when there is no footer template, so the set-up is tried at the first showing
        // only.
        _footerInitialized = true;
    }
    engine::Transform* t = transform();
    engine::Vector3 position = t->localPosition();
    // Applied on each showing, so a vertical move made during an earlier one does not carry over;
    // x and z are kept.
    position.y = screenOffset();
    t->SetLocalPosition(position);
}

void UIScreen::CompleteHide() {
    if (!_screenShowFlurryEventName.empty()) Flurry::EndTimedEvent(_screenShowFlurryEventName);
    gameObject()->SetActive(false);
    _isActive = false;
}

void UIScreen::SetUpFooter() {
    const engine::GameObject* footerTemplate = _footerPrefab.get();
    if (!footerTemplate) return;
    _footer = engine::Instantiate(footerTemplate, transform());
    IFooter* footer = footerHandler();
    // Any other number leaves the footer in place with no button selected.
    if (footer && _selectedFooterButton >= 1 && _selectedFooterButton <= 3)
        footer->SelectAndLockButton(_selectedFooterButton);
}

engine::GameObject* UIScreen::InitializeCoinbox(engine::ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled,
                                                bool keysEnabled, float xOffset, float yOffset, float zOffset) {
    engine::GameObject* coinbox = _coinboxAhead.ref.get();
    // Given up as it is taken, so one box made ahead serves one call and the next call copies the
    // template again.
    _coinboxAhead.ref = nullptr;
    if (!coinbox) {
        const engine::GameObject* coinboxTemplate = engine::Resources::LoadTemplate(kCoinboxTemplate);
        if (!coinboxTemplate) {
            SDebug::LogError(std::string("[UIScreen] no template ") + kCoinboxTemplate, this);
            return nullptr;
        }
        coinbox = engine::Instantiate(coinboxTemplate, transform());
    }
    // A box without this component is still returned, just not set up or placed.
    if (ICoinBox* sizer = coinbox->GetComponentInChildren<ICoinBox>(true))
        sizer->Init(widgetAnchor, fundsEnabled, coinsEnabled, keysEnabled, xOffset, yOffset, zOffset);
    return coinbox;
}

void UIScreen::MakeCoinboxAhead() {
    // Keeps at most one box waiting, however often this is called.
    if (_coinboxAhead.ref) return;
    if (const engine::GameObject* coinboxTemplate = engine::Resources::LoadTemplate(kCoinboxTemplate))
        _coinboxAhead.ref = engine::Instantiate(coinboxTemplate, transform());
}

void UIScreen::UpdateCoinboxPosition(engine::GameObject* coinbox, engine::ui::Widget* widgetAnchor, float xOffset,
                                     float yOffset, float zOffset) {
    if (!coinbox) return;
    if (ICoinBox* sizer = coinbox->GetComponentInChildren<ICoinBox>(true))
        sizer->UpdatePosition(widgetAnchor, xOffset, yOffset, zOffset);
}

float UIScreen::CalculateCenterOffsetFromTopOffset(float desiredTopOffset) {
    // Half of the height beyond 480 is added, as offsets count from the middle: at a design height
    // of 568, an offset of -13 becomes 44 - 13 = 31, less the top band on a restricted device.
    float offset = (DesignHeight() - kLayoutHeight) * 0.5f + desiredTopOffset;
    if (Utilities::SafeArea::IsRestricted()) offset -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    return offset;
}

bool UIScreen::IsScreenHeightOutOfProportion() {
    const int32_t width = engine::Screen::width();
    if (width <= 0) return false;
    // Exactly 1.5 does not count: 960 by 640 is false, while 1136 by 640, at 1.775, is true.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) > 1.5f;
}
