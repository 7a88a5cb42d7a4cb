// The templates of the character popups: a panel with the callout and title
// labels, the three-line text block's template (switched off, copied under the
// centre anchor by the popup), an action and a close button.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/Event.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/popups/MenuPopups.h"
#include "ui/menus/popups/PopupTemplateParts.h"
#include "ui/menus/popups/RatingPopup.h"
#include "ui/menus/popups/TutorialMultilineLabelsHelper.h"
#include "ui/menus/popups/TutorialPopup.h"
#include "ui/menus/popups/UpdateAppPopup.h"
#include "ui/menus/popups/WelcomePopup.h"

#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using popuptemplate::Button;
using uitemplate::Part;
using uitemplate::WidgetPart;

// The text block: three titles over their subtitles in a column.
engine::GameObject* LinesTemplate(engine::GameObject& root) {
    // Gives back the block switched off. It serves only as the source that
    // TutorialMultilineLabelsHelper::Create copies, and Create switches the copy on.
    engine::GameObject* block = Part(root, "TutorialMultiLines");
    auto* helper = block->AddComponent<TutorialMultilineLabelsHelper>();
    auto* column = block->AddComponent<UI::Generic::Layout::VerticalLayout>();
    helper->_verticalLayout = column;
    // The order matters: titles sit at even places and subtitles at odd ones, and the loop derives
    // each label's name and size from its index alone.
    engine::Ref<engine::ui::Label>* labels[] = {&helper->_label1Title, &helper->_label1Subtitle,
                                                &helper->_label2Title, &helper->_label2Subtitle,
                                                &helper->_label3Title, &helper->_label3Subtitle};
    // Index 3 is odd and 3 / 2 + 1 is 2, so it makes "Subtitle2" with size 20 and stores it in
    // _label2Subtitle. Index 4 makes "Title3" with size 24.
    for (int i = 0; i < 6; ++i) {
        const bool title = i % 2 == 0;
        *labels[i] = WidgetPart<Label>(*block, (title ? "Title" : "Subtitle") + std::to_string(i / 2 + 1), 200,
                                       title ? 24 : 20, 8);
    }
    // Switched off last, once the labels are in place, so the template itself does not show inside
    // the popup that holds it.
    block->SetActive(false);
    return block;
}

// The start shared by every builder here: the popup component of class P, a panel and the
// background on the root. The typed popup is returned so the builder can fill in its references.
template <class P>
P* Frame(engine::GameObject& root) {
    auto* popup = root.AddComponent<P>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 300, 260, 1);
    return popup;
}

// A button with its text inside, 10 narrower than the button.
Label* LabelledButton(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t width,
                      engine::Component& popup, popuptemplate::Action action, std::string actionName) {
    // The label becomes a child of the button's own object, so it moves with the button. It is
    // returned without text, because the popup localizes it when shown.
    Sprite* button = Button(parent, std::move(name), position, width, popup, action, std::move(actionName));
    return WidgetPart<Label>(*button->gameObject(), "Label", width - 10, 24, 7);
}

// The close button in the frame's top right corner; P is the class whose CloseClicked it calls.
template <class P>
void CloseButton(engine::GameObject& root, P& popup, std::string actionName) {
    // The action is a plain function pointer, so the lambda captures nothing and gets the popup
    // back by casting the component it is handed. The cast holds only if P is the popup's class or
    // a base of it.
    Button(
        root, "CloseButton", {95.0f, 115.0f, 0.0f}, 30, popup,
        [](engine::Component& c) { static_cast<P&>(c).CloseClicked(); }, std::move(actionName));
}

// One layout serves all the guide popups, and P decides only which component sits on the root. A
// guide that has no text for a label, such as one without a title, still gets the label and leaves
// it untouched.
template <class P>
void BuildGuide(engine::GameObject& root) {
    P* popup = Frame<P>(root);
    popup->_topTitle = WidgetPart<Label>(root, "Title", 240, 28, 5, {0.0f, 110.0f, 0.0f});
    // The callout over its subtitle, stacked by their printed heights as texts change.
    engine::GameObject* callout = Part(root, "CalloutTexts", {-50.0f, 58.0f, 0.0f});
    // The popup aligns this column through _labelLayout after it has set the texts, since the
    // callout's printed height is known only then.
    auto* column = callout->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->padding = 2;
    column->_snapToLabelContent = true;
    popup->_labelLayout = column;
    popup->_calloutLabel = WidgetPart<Label>(*callout, "Callout", 160, 28, 5);
    popup->_calloutSubtitle = WidgetPart<Label>(*callout, "CalloutSubtitle", 160, 20, 5);
    popup->_disclaimerLabel = WidgetPart<Label>(root, "Disclaimer", 240, 16, 5, {0.0f, -85.0f, 0.0f});
    // The anchor stays empty in the template. TutorialPopup::Init puts the copied text block under
    // it, at the place the popup's row gives or at the default one.
    popup->_centerAnchor = Part(root, "CenterAnchor");
    popup->_tutorialMultiLinesPrefab = LinesTemplate(root);
    // The cast goes to TutorialPopup and not to P, so the guides share one click function. What
    // differs between them on a click is left to OnOk.
    popup->_buttonText = LabelledButton(
        root, "ActionButton", {0.0f, -110.0f, 0.0f}, 140, *popup,
        [](engine::Component& c) { static_cast<TutorialPopup&>(c).OkClicked(); }, "TutorialPopup.OkClicked");
    // P is named outright because deduction would pick the derived class. With the base, the cast
    // and the action name agree for every guide.
    CloseButton<TutorialPopup>(root, *popup, "TutorialPopup.CloseClicked");
}

// The update prompt has a change list in place of the callout and the text block, and its button
// sits in a horizontal row that the popup can reach through _buttonLayout.
void BuildUpdate(engine::GameObject& root) {
    auto* popup = Frame<UpdateAppPopup>(root);
    popup->_title = WidgetPart<Label>(root, "Title", 240, 28, 5, {0.0f, 110.0f, 0.0f});
    popup->_changeListLabel = WidgetPart<Label>(root, "ChangeList", 180, 120, 5, {-40.0f, 10.0f, 0.0f});
    engine::GameObject* buttons = Part(root, "Buttons", {0.0f, -110.0f, 0.0f});
    popup->_buttonLayout = buttons->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    // The button's position is relative to the row, so it stays at the origin and the row alone
    // carries the offset of -110.
    popup->_buttonLabel = LabelledButton(
        *buttons, "UpdateButton", {}, 140, *popup,
        [](engine::Component& c) { static_cast<UpdateAppPopup&>(c).OkClicked(); }, "UpdateAppPopup.OkClicked");
    CloseButton<UpdateAppPopup>(root, *popup, "UpdateAppPopup.CloseClicked");
}

// The welcome prompt gets no close button, so OkClicked is the only click action its template
// wires.
void BuildWelcome(engine::GameObject& root) {
    auto* popup = Frame<WelcomePopup>(root);
    // The triangle and the label are children of the callout sprite, so they follow it, and their
    // positions count from it and not from the popup's root.
    Sprite* callout = WidgetPart<Sprite>(root, "Callout", 160, 40, 4, {-50.0f, 70.0f, 0.0f});
    popup->_calloutBackgroundSprite = callout;
    popup->_calloutBackgroundTriangleSprite =
        WidgetPart<Sprite>(*callout->gameObject(), "Triangle", 12, 12, 4, {80.0f, -10.0f, 0.0f});
    popup->_calloutLabel = WidgetPart<Label>(*callout->gameObject(), "Label", 150, 28, 5);
    popup->_centerAnchor = Part(root, "CenterAnchor");
    popup->_tutorialMultiLinesPrefab = LinesTemplate(root);
    popup->_buttonText = LabelledButton(
        root, "OkButton", {0.0f, -110.0f, 0.0f}, 140, *popup,
        [](engine::Component& c) { static_cast<WelcomePopup&>(c).OkClicked(); }, "WelcomePopup.OkClicked");
}

// Two buttons of width 110 stand at -60 and 60, so they span -115 to -5 and 5 to 115 with a gap of
// 10 between them. Cancelling has its own button here, so there is no close button in the corner.
void BuildRating(engine::GameObject& root) {
    auto* popup = Frame<RatingPopup>(root);
    popup->bigLabel = WidgetPart<Label>(root, "Big", 240, 28, 5, {0.0f, 100.0f, 0.0f});
    popup->pleaseLabel = WidgetPart<Label>(root, "Please", 200, 60, 5, {-30.0f, 40.0f, 0.0f});
    popup->rateButtonLabel = LabelledButton(
        root, "RateButton", {-60.0f, -110.0f, 0.0f}, 110, *popup,
        [](engine::Component& c) { static_cast<RatingPopup&>(c).OkClicked(); }, "RatingPopup.OkClicked");
    popup->cancelButtonLabel = LabelledButton(
        root, "CancelButton", {60.0f, -110.0f, 0.0f}, 110, *popup,
        [](engine::Component& c) { static_cast<RatingPopup&>(c).CancelClicked(); }, "RatingPopup.CancelClicked");
    // The check box and its text share one row, which RatingPopup::Show aligns after setting the
    // text, as the label's width changes with the language.
    engine::GameObject* checkRow = Part(root, "NotAgain", {0.0f, -60.0f, 0.0f});
    popup->_checkMarkLayout = checkRow->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    // The toggle sits on the same object as the touch part, so a tap on the box reaches it. The
    // label beside it is a plain widget without a touch part.
    Sprite* box = uitemplate::TouchPart(*checkRow, "CheckBox", 24, 24, 6);
    popup->notAgainCheckBox = box->gameObject()->AddComponent<engine::ui::Toggle>();
    popup->notAgainLabel = WidgetPart<Label>(*checkRow, "Label", 160, 20, 6);
}

using Entry = PopupTemplateTable::Entry;

// Pairs each screen name with the function that builds its template. Registering, unregistering
// and listing the paths all read this one table, so a popup added here is covered by all three.
constexpr Entry kTemplates[] = {
    {UIScreens::TUTORIAL_COLLECT_FROM_FRIENDS, BuildGuide<TutorialCollectFromFriendsPopup>},
    {UIScreens::TUTORIAL_END_GAME_MISSIONS, BuildGuide<TutorialEndGameMissionsPopup>},
    {UIScreens::TUTORIAL_FACEBOOK_POPUP, BuildGuide<TutorialFacebookPopup>},
    {UIScreens::TUTORIAL_HOVERBOARDS, BuildGuide<TutorialHoverboardPopup>},
    {UIScreens::TUTORIAL_MISSION, BuildGuide<TutorialMissionPopup>},
    {UIScreens::UPDATE_APP_POPUP, BuildUpdate},
    {UIScreens::WELCOME_POPUP, BuildWelcome},
    {UIScreens::RATING_POPUP, BuildRating},
};

// Holds the pause subscription between Register and Unregister. Being a local static, it is made
// on first use and does not depend on the order in which files are initialized.
engine::Connection& SessionRule() {
    static engine::Connection connection;
    return connection;
}

} // namespace

std::vector<std::string> MenuPopups::TemplatePaths() {
    return PopupTemplateTable::Paths(kTemplates);
}

void MenuPopups::Register() {
    PopupTemplateTable::Register(kTemplates);
    // The handler captures nothing and calls a static method, so it works whether or not an update
    // prompt exists at the time of the pause.
    SessionRule() = UIScreenController::OnApplicationPaused.Subscribe([] { UpdateAppPopup::AllowAgainThisSession(); });
}

void MenuPopups::Unregister() {
    // An empty connection replaces the stored one before the templates are taken out, and a later
    // Register can fill the slot again.
    SessionRule() = {};
    PopupTemplateTable::Unregister(kTemplates);
}
