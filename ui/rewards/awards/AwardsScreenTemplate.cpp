// The awards screen's template: the list in a clipping panel and the four row
// templates (spacer, title, award, finished award), each a widget whose touch area
// passes drags to the list.
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ListTitleComponentHelper.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/rewards/awards/AwardCellHelper.h"
#include "ui/rewards/awards/AwardComponents.h"
#include "ui/rewards/awards/AwardsScreen.h"

#include <memory>
#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Width shared by the list and its row backgrounds. Of the 400 units of list height, the spacer
// (16) and title (40) leave 344, which is three full award rows of 96 and part of a fourth, not
// counting any gap the list may add.
constexpr int32_t kWidth = 230;
constexpr int32_t kListHeight = 400;

// Common base of the four row templates. The widget gets its size before the collider is fitted to
// it; the other way round, the collider would be fitted to a widget without the row's dimensions.
// The row is created without a parent.
engine::GameObject* Row(std::string name, int32_t height) {
    engine::GameObject* row = engine::GameObject::CreateAsset(std::move(name));
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kWidth, height);
    row->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
    row->AddComponent<engine::ui::DragScrollView>();
    return row;
}

// Builds one collectible icon whose parts scale with size. A size of 44 gives an icon of 38, a
// glow of 54 and stars of 14, while the complete mark (12) and the lock (14) stay fixed. Sizes of
// 6 or less would leave the icon no area.
AwardCollectibleHelper* Can(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t size) {
    engine::GameObject* can = Part(parent, std::move(name), position);
    auto* helper = can->AddComponent<AwardCollectibleHelper>();
    helper->_background = WidgetPart<Sprite>(*can, "Background", size, size, 3);
    helper->_itemIconSprite = WidgetPart<Sprite>(*can, "Icon", size - 6, size - 6, 4);
    helper->_completeIcon = WidgetPart<Sprite>(*can, "Complete", 12, 12, 5, {10.0f, -10.0f, 0.0f})->gameObject();
    helper->_socialLockOverlay = WidgetPart<Sprite>(*can, "Lock", 14, 14, 5)->gameObject();
    engine::GameObject* glitter = Part(*can, "Glitter");
    auto* stars = glitter->AddComponent<AwardStarHandler>();
    helper->_glitterOverlay = stars;
    // Three stars over the can's rim, each twinkling once when its turn comes.
    const float rim = static_cast<float>(size) / 2.0f;
    for (const engine::Vector3 at : {engine::Vector3{-rim, rim, 0.0f}, engine::Vector3{rim, rim / 2.0f, 0.0f},
                                     engine::Vector3{0.0f, -rim, 0.0f}}) {
        // Integer division rounds the star down: 44 gives 14, 22 gives 7 and 20 gives 6. The stars
        // enter _stars in the order of the positions above.
        engine::GameObject* star = WidgetPart<Sprite>(*glitter, "Star", size / 3, size / 3, 6, at)->gameObject();
        auto* twinkle = star->AddComponent<engine::Animation>();
        // The star must not twinkle on creation; it waits until it is started through the
        // handler's _stars list.
        twinkle->SetPlayAutomatically(false);
        twinkle->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.5f), "twinkle");
        // Makes the clip just added the animation's current one. It is fetched by name, so both
        // names must stay the same.
        twinkle->SetClip(twinkle->GetClip("twinkle"));
        stars->_stars.emplace_back(twinkle);
    }
    helper->_glowElement = WidgetPart<Sprite>(*can, "Glow", size + 10, size + 10, 2)->gameObject();
    return helper;
}

// Builds one tier mark from three sprites on the same spot, the highlight two units larger than
// the others so that it shows as a rim. The helper holds each one separately, so they can be
// switched independently.
AwardTierHelper* Tier(engine::GameObject& parent, std::string name, engine::Vector3 position) {
    engine::GameObject* tier = Part(parent, std::move(name), position);
    auto* helper = tier->AddComponent<AwardTierHelper>();
    helper->inactiveElementsParent = WidgetPart<Sprite>(*tier, "Inactive", 14, 14, 4)->gameObject();
    helper->activeElement = WidgetPart<Sprite>(*tier, "Active", 14, 14, 4)->gameObject();
    helper->inactiveHighlightElement = WidgetPart<Sprite>(*tier, "Highlight", 16, 16, 4)->gameObject();
    return helper;
}

// Builds a touchable button that calls action with target. The action is a plain function pointer,
// so a lambda passed here cannot capture anything; it has to reach its object through the
// Component reference, which must be of the type the lambda casts to.
Sprite* Button(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t width,
               engine::Component& target, void (*action)(engine::Component&), std::string actionName) {
    Sprite* fill = uitemplate::TouchPart(parent, std::move(name), width, 28, 8, position);
    // A drag that begins on the button would otherwise not reach the list, since the button has a
    // touch area of its own above the row's.
    fill->gameObject()->AddComponent<engine::ui::DragScrollView>();
    fill->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(target, action, std::move(actionName));
    return fill;
}

// Builds the full award row and wires its parts into AwardCellHelper. Background, title, main can
// and social lock hang on the row itself; the details hang under Expanded, so hiding that one
// object leaves the row's head visible.
engine::GameObject* AwardRow() {
    engine::GameObject* row = Row("AwardCell", 96);
    auto* cell = row->AddComponent<AwardCellHelper>();
    cell->_cellBackground = WidgetPart<Sprite>(*row, "Background", kWidth, 96, 1);
    cell->_missionTitle = WidgetPart<Label>(*row, "Title", 150, 20, 5, {10.0f, 34.0f, 0.0f});
    cell->_mainGoalElementsHelper = Can(*row, "MainCan", {-85.0f, 10.0f, 0.0f}, 44);
    cell->_socialLock = WidgetPart<Sprite>(*row, "SocialLock", 20, 20, 6, {-85.0f, 10.0f, 0.0f})->gameObject();
    engine::GameObject* expanded = Part(*row, "Expanded");
    cell->_expandedParent = expanded;
    cell->_missionTextDescription = WidgetPart<Label>(*expanded, "Description", 150, 30, 5, {10.0f, 10.0f, 0.0f});
    // The goal icons occupy the same spot as the description text, so showing both at once would
    // overlap them. They have their own parent and can be switched as a group.
    engine::GameObject* goals = Part(*expanded, "Goals", {10.0f, 10.0f, 0.0f});
    cell->_missionIconsDescriptionParent = goals;
    // The helper's own container decides how many icons are made. They are 26 apart: the first at
    // x -45, the second at -19, the third at 7. A longer container would run towards the arrow at
    // 50 and the box at 62.
    for (size_t i = 0; i < cell->_goalIcons.size(); ++i)
        cell->_goalIcons[i] =
            Can(*goals, "Goal" + std::to_string(i), {-45.0f + 26.0f * static_cast<float>(i), 0.0f, 0.0f}, 22);
    cell->_mysteryBoxIcon = WidgetPart<Sprite>(*goals, "Box", 22, 22, 4, {62.0f, 0.0f, 0.0f});
    cell->_mysteryBoxArrowBackground = WidgetPart<Sprite>(*goals, "Arrow", 10, 10, 3, {50.0f, 0.0f, 0.0f});
    cell->_progressIconsBG = WidgetPart<Sprite>(*expanded, "TierBackground", 110, 20, 2, {10.0f, -14.0f, 0.0f});
    engine::GameObject* tiers = Part(*expanded, "Tiers", {10.0f, -14.0f, 0.0f});
    cell->_tieredParent = tiers;
    // Tier marks are also 26 apart, starting at -39. Four of them would stand at -39, -13, 13 and
    // 39, centred on the parent.
    for (size_t i = 0; i < cell->_tierIconHelpers.size(); ++i)
        cell->_tierIconHelpers[i] =
            Tier(*tiers, "Tier" + std::to_string(i), {-39.0f + 26.0f * static_cast<float>(i), 0.0f, 0.0f});
    // The single mark sits where the tier group is centred but outside that group, so hiding Tiers
    // does not hide it. Its effect sprite is kept outside for the same reason.
    cell->_notTieredParent = Tier(*expanded, "SingleTier", {10.0f, -14.0f, 0.0f});
    cell->_tierEffectSprite = WidgetPart<Sprite>(*tiers, "TierEffect", 20, 20, 6);
    cell->_noTierEffectSprite = WidgetPart<Sprite>(*expanded, "SingleTierEffect", 20, 20, 6, {10.0f, -14.0f, 0.0f});
    engine::GameObject* bar = Part(*expanded, "ProgressBar", {10.0f, -34.0f, 0.0f});
    cell->_progressBarParent = bar;
    // No reference is kept to the bar's back; it appears and disappears with the bar's parent.
    WidgetPart<Sprite>(*bar, "Back", 120, 10, 3);
    Sprite* fill = WidgetPart<Sprite>(*bar, "Fill", 120, 10, 4);
    cell->_progressBarFG = fill;
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    // The slider works on the same fill sprite that the cell holds as _progressBarFG, so a change
    // to its size from either side affects both.
    slider->foregroundWidget = fill;
    cell->_progressBarSlider = slider;
    cell->_progressAmount = WidgetPart<Label>(*bar, "Amount", 60, 14, 5, {80.0f, 0.0f, 0.0f});
    // Shares the bar's position and is a sibling of it, so the label can take the bar's place once
    // the bar's parent is hidden.
    cell->_previewCompleteLabel = WidgetPart<Label>(*expanded, "PreviewComplete", 120, 16, 5, {10.0f, -34.0f, 0.0f});
    engine::GameObject* reward = Part(*expanded, "Reward", {90.0f, 10.0f, 0.0f});
    cell->_rewardContentParent = reward;
    cell->_rewardBigBG = WidgetPart<Sprite>(*reward, "Background", 40, 40, 2);
    cell->_rewardContentLayout = reward->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_rewardAmount = WidgetPart<Label>(*reward, "Amount", 24, 18, 5);
    WidgetPart<Sprite>(*reward, "KeyIcon", 14, 14, 5);
    engine::GameObject* sticker = Part(*expanded, "Sticker", {-100.0f, 38.0f, 0.0f});
    cell->_stickerParent = sticker;
    cell->_stickerSprite = WidgetPart<Sprite>(*sticker, "Sticker", 30, 16, 7);
    cell->_stickerIconNew = WidgetPart<Sprite>(*sticker, "New", 24, 12, 8)->gameObject();
    cell->_stickerIconSprite = WidgetPart<Sprite>(*sticker, "Collect", 24, 12, 8)->gameObject();
    engine::GameObject* collect = Part(*expanded, "Collect", {80.0f, -30.0f, 0.0f});
    cell->_collectButtonParent = collect;
    // The cast is valid because the target given here is the AwardCellHelper of this row. When the
    // row is instantiated, the click has to act on the copy's helper, which is why the target is
    // passed as a component and not captured.
    Sprite* collectButton = Button(
        *collect, "CollectButton", {}, 70, *cell,
        [](engine::Component& c) { static_cast<AwardCellHelper&>(c).CollectRewardClicked(); },
        "AwardCellHelper.CollectRewardClicked");
    cell->_collectButtonLabel = WidgetPart<Label>(*collectButton->gameObject(), "Label", 64, 18, 9);
    Sprite* login = Button(
        *expanded, "LoginButton", {70.0f, -30.0f, 0.0f}, 90, *cell,
        [](engine::Component& c) { static_cast<AwardCellHelper&>(c).FacebookLoginClicked(); },
        "AwardCellHelper.FacebookLoginClicked");
    cell->_loginFBButton = login->gameObject();
    cell->_loginFBButtonFill = login;
    // Looked up on the button, not added, so it depends on the touch part having brought a
    // collider; without one the reference would be null.
    cell->_loginCollider = login->gameObject()->GetComponent<engine::ui::BoxCollider>();
    // Login and Connecting are two sets of contents on one button, each with its own parent and
    // layout, so the button can change its text without being replaced.
    engine::GameObject* loginContents = Part(*login->gameObject(), "Login");
    cell->_loginButtonContents = loginContents;
    cell->_loginContentLayout = loginContents->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_loginFBLabel = WidgetPart<Label>(*loginContents, "Label", 84, 18, 9);
    engine::GameObject* connecting = Part(*login->gameObject(), "Connecting");
    cell->_connectingButtonContents = connecting;
    cell->_connectingContentsLayout = connecting->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_connectingLabel = WidgetPart<Label>(*connecting, "Label", 84, 18, 9);
    // Played by the row itself, on a loop while its award waits to be collected.
    auto* wiggle = row->AddComponent<engine::Animation>();
    // A row must not wiggle merely because it was created; the helper gets the animation below and
    // has to start it.
    wiggle->SetPlayAutomatically(false);
    wiggle->AddClip(std::make_shared<engine::AnimationClip>("wiggle", 0.8f), "wiggle");
    wiggle->SetClip(wiggle->GetClip("wiggle"));
    cell->wiggleAnimation = wiggle;
    cell->_awardTierUnlockSound = std::make_shared<engine::AudioClip>("award_tier_unlock", 22050);
    return row;
}

// Builds the compact row, 56 high against 96 for the full one. It has no Expanded group, progress
// bar or buttons, and uses a different helper, which the adapter looks up for finished awards.
engine::GameObject* FinishedRow() {
    engine::GameObject* row = Row("AwardFinishedCell", 56);
    auto* cell = row->AddComponent<AwardFinishedCellHelper>();
    cell->_cellBackground = WidgetPart<Sprite>(*row, "Background", kWidth, 56, 1);
    cell->_missionTitle = WidgetPart<Label>(*row, "Title", 150, 20, 5, {10.0f, 14.0f, 0.0f});
    cell->_mainGoalElementsHelper = Can(*row, "MainCan", {-85.0f, 0.0f, 0.0f}, 36);
    cell->_missionTextDescription = WidgetPart<Label>(*row, "Description", 150, 24, 5, {10.0f, -10.0f, 0.0f});
    engine::GameObject* goals = Part(*row, "Goals", {10.0f, -10.0f, 0.0f});
    cell->_missionIconsDescriptionParent = goals;
    // Smaller icons and a tighter step than in the full row: 20 wide and 24 apart, at x -45, -21,
    // 3 and so on.
    for (size_t i = 0; i < cell->_goalIcons.size(); ++i)
        cell->_goalIcons[i] =
            Can(*goals, "Goal" + std::to_string(i), {-45.0f + 24.0f * static_cast<float>(i), 0.0f, 0.0f}, 20);
    cell->_mysteryBoxIcon = WidgetPart<Sprite>(*goals, "Box", 20, 20, 4, {58.0f, 0.0f, 0.0f});
    return row;
}

// The helper has to sit on the row object itself, because the adapter searches the instance's root
// with GetComponent. The same holds for the two award rows.
engine::GameObject* TitleRow() {
    engine::GameObject* row = Row("AwardTitle", 40);
    auto* title = row->AddComponent<ListTitleComponentHelper>();
    title->_frameWidget = WidgetPart<Sprite>(*row, "Frame", kWidth, 36, 1);
    title->label = WidgetPart<Label>(*row, "Label", 200, 26, 5);
    return row;
}

// Assembles the screen on root. The four prefabs assigned at the end are the ones the adapter
// chooses from by cell type, so a new cell type needs a template here and a case there.
void Build(engine::GameObject& root) {
    auto* screen = root.AddComponent<AwardsScreen>();
    MenuFooters::Attach(*screen, MenuFooters::ME_FOOTER, 3);
    root.AddComponent<engine::ui::Panel>();
    engine::GameObject* list = Part(root, "List", {0.0f, -20.0f, 0.0f});
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, kWidth, kListHeight);
    // This area is the panel that Init insets for the safe area and that Show and GainFocus
    // re-anchor.
    screen->_scrollPanel = parts.area;
    screen->_awardListView = parts.view;
    // The row templates are not children of root; the screen reaches them only through these
    // references and the list instantiates them as needed.
    screen->_spacerPrefab = Row("AwardSpacer", 16);
    screen->_titlePrefab = TitleRow();
    screen->_awardPrefab = AwardRow();
    screen->_finishedAwardPrefab = FinishedRow();
}

} // namespace

std::string AwardsScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::AWARDS_SCREEN);
}

// Adds the badge to the footer template's first AwardsButton that has none yet, then stops. The
// check for an existing helper keeps repeated calls from stacking badges, which matters because
// several screens share the footer. A footer that cannot be loaded is skipped.
void AwardsScreen::BadgeTheMeFooter() {
    engine::GameObject* footer = engine::Resources::LoadTemplate(MenuFooters::ME_FOOTER);
    if (!footer) return;
    for (engine::Transform* t : footer->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == "AwardsButton" &&
            !t->gameObject()->GetComponentInChildren<AwardsNotificationHelper>(true)) {
            AwardsNotificationHelper::Create(*t->gameObject());
            return;
        }
}

// Adds a new AwardsScreen component on every call, so it is meant to run once for a root.
void AwardsScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
