/*
 * Connects the lower libraries to the screen controller and gives every listed screen and popup a
 * template to be built from. Start installs the slots and registers the templates, AttachToScene
 * then creates the controller under an interface root, and Stop takes the slots out again. The
 * slot objects sit in one function static, so the installed addresses stay valid for the rest of
 * the process.
 */
#include "app/HeadlessScreens.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/controller/ScreenControllerSlots.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/UIScreenControllerScene.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/PopupTemplate.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideInTemplates.h"

#include <algorithm>
#include <string>

namespace {

// A screen with nothing of its own, for the screens not built yet.
class PlainScreen final : public UIScreen {
public:
    PlainScreen() = default;
    PlainScreen(const PlainScreen&) = default;
};

struct Slots {
    ScreenControllerRunInterface run;
    ScreenControllerMenuScreens menu;
    ScreenControllerPopupScreens popups;
    ScreenControllerCelebrationScreen celebration;
    ScreenControllerHousekeepingScreens housekeeping;
    ScreenControllerAutomationGame automation;
    ScreenControllerAwardScreens awards;
    ScreenControllerCelebrationPayout payout;
};

Slots& S() {
    static Slots slots;
    return slots;
}

// The notebook background is tested by name in addition to the list of screens. A name that
// matches neither is treated as a popup by the caller, so a new screen must be in the list to get
// a screen template.
bool IsScreen(std::string_view name) {
    return name == UIScreens::NOTEBOOK_BACKGROUND ||
           std::find(UIScreens::SCREENS.begin(), UIScreens::SCREENS.end(), name) != UIScreens::SCREENS.end();
}

void RegisterPlainTemplates() {
    for (const UIScreens::Name& entry : UIScreens::kNames) {
        const bool screen = IsScreen(entry.name);
        // The kind decides both the resource folder and the component: a listed screen goes under
        // the screen path with a PlainScreen, any other name under the popup path with a
        // PopupTemplate. Both get a panel.
        const std::string path =
            std::string(screen ? UIScreenController::SCREEN_RESOURCE_PATH : UIScreenController::POPUP_RESOURCE_PATH) +
            std::string(entry.name);
        if (engine::Resources::HasTemplate(path)) continue;
        // The flag is captured by value because the template can be built long after this loop has
        // ended.
        engine::Resources::RegisterTemplate(path, [screen](engine::GameObject& root) {
            if (screen)
                root.AddComponent<PlainScreen>();
            else
                root.AddComponent<PopupTemplate>();
            root.AddComponent<engine::ui::Panel>();
        });
    }
}

} // namespace

void HeadlessScreens::Start() {
    Slots& s = S();
    RunInterface::Install(&s.run);
    MenuScreens::Install(&s.menu);
    PopupScreens::Install(&s.popups);
    CelebrationScreen::Install(&s.celebration);
    HousekeepingScreens::Install(&s.housekeeping);
    AutomationGame::Install(&s.automation);
    ConfirmationPopup::RegisterTemplate();
    CoinBoxSizer::RegisterTemplate();
    // Must stay last. It skips paths that already have a template, so run earlier it could claim a
    // path that one of the two registrations above is meant to fill.
    RegisterPlainTemplates();
}

void HeadlessScreens::AttachToScene() {
    // An interface root that already exists is reused, and one is created only when there is none.
    engine::ui::Root* root = engine::ui::Root::first();
    if (!root) root = UI::InterfaceRoot::Create();
    UIScreenControllerScene::Create(*root);
}

// The slots that Start installed are removed in the reverse of its order. Each call names its own
// slot object. The registered templates are left as they are.
void HeadlessScreens::Stop() {
    Slots& s = S();
    CelebrationPayout::Remove(&s.payout);
    AwardScreens::Remove(&s.awards);
    AutomationGame::Remove(&s.automation);
    HousekeepingScreens::Remove(&s.housekeeping);
    CelebrationScreen::Remove(&s.celebration);
    PopupScreens::Remove(&s.popups);
    MenuScreens::Remove(&s.menu);
    RunInterface::Remove(&s.run);
}
