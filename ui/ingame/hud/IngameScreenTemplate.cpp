// The HUD's template, built in code: a widget over the whole screen with a frame
// along its top (score, multiplier, coins, pause and debug buttons, hunt counter,
// friend marker, the two gauges) and one along its bottom (the slide-in power-up
// buttons and the power-up bars), and the hoverboard hint's template, waiting
// inactive for the HUD to copy it.
#include "engine/animation/Animation.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "tournament/ghosts/FriendGhostHandler.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/FriendGhostHelper.h"
#include "ui/ingame/hud/HoverboardClickingAnimationHelper.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/powerups/SlideinPowerupButton.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"
#include "ui/ingame/powerups/UIPowerupHandler.h"
#include "ui/ingame/powerups/UIPowerupHelper.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

using uitemplate::Part;
using uitemplate::WidgetPart;

ui::Sprite* SpritePart(GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
                       Vector3 position = {}) {
    return WidgetPart<ui::Sprite>(parent, std::move(name), width, height, depth, position);
}

ui::Label* LabelPart(GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
                     Vector3 position = {}, std::string text = {}) {
    auto* label = WidgetPart<ui::Label>(parent, std::move(name), width, height, depth, position);
    // Shrinking and the single line keep a long number inside the given size instead of letting it
    // wrap or spill over its box.
    label->SetOverflowMethod(ui::Overflow::ShrinkContent);
    label->SetMaxLineCount(1);
    if (!text.empty()) label->SetText(std::move(text));
    return label;
}

// A frame along one edge of the HUD's screen widget; its children are placed from
// the edge's middle.
ui::Widget* Frame(GameObject& screen, std::string name, bool top) {
    // The frame itself is only a 2 by 2 reference point. Anchoring it at relative height 1 or 0
    // puts it on the screen's top or bottom edge, and the offset of 0 given here is what
    // IngameScreen::Init replaces with the safe area's inset, moving all its children along.
    auto* frame = WidgetPart<ui::Widget>(screen, std::move(name), 2, 2, 0);
    frame->SetPivot(top ? ui::Pivot::Top : ui::Pivot::Bottom);
    (top ? frame->topAnchor : frame->bottomAnchor).Set(screen.transform(), top ? 1.0f : 0.0f, 0.0f);
    return frame;
}

// A button whose click calls the HUD.
GameObject* HudButton(GameObject& parent, IngameScreen& hud, std::string name, Vector3 position,
                      ui::ClickEvent::Method method, std::string methodName) {
    // The collider takes its size from the sprite, so the sprite has to exist first. The click
    // receiver is hud itself, which is what makes the static_cast to IngameScreen in the callers'
    // functions valid.
    ui::Sprite* sprite = SpritePart(parent, std::move(name), 30, 30, 5, position);
    GameObject* button = sprite->gameObject();
    button->AddComponent<ui::BoxCollider>()->FitToWidget(sprite);
    button->AddComponent<ui::ClickEvent>()->Add(hud, method, std::move(methodName));
    return button;
}

// Builds one gauge and stores its parts in the given Speedometer, which the screen's m_gauges
// works on. It begins both inactive and with a panel alpha of 0, so activating the root alone
// doesn't yet make it visible.
void Gauge(GameObject& parent, IngameScreen::Speedometer& gauge, std::string name, Vector3 position, bool headstart) {
    GameObject* root = Part(parent, std::move(name), position);
    auto* panel = root->AddComponent<ui::Panel>();
    panel->SetDepth(2);
    panel->SetAlpha(0);
    gauge.root = root;
    gauge.panel = panel;
    gauge.base = WidgetPart<ui::TextureWidget>(*root, "Base", 70, 70, 0);
    // The indicator is this empty part and not the sprite. The sprite sits 15 above it, half its
    // own height, so turning the part swings the needle about its foot.
    GameObject* needle = Part(*root, "Needle");
    SpritePart(*needle, "NeedleSprite", 4, 30, 3, {0.0f, 15.0f, 0.0f});
    gauge.indicator = needle->transform();
    for (int32_t gear = 0; gear < 3; ++gear) {
        // Places the three gears in a row 22 apart: for the headstart x runs -22, 0, 22, and for
        // the score booster the sign is flipped to 22, 0, -22, so the two gauges mirror each
        // other.
        const float x = (static_cast<float>(gear) - 1.0f) * 22.0f * (headstart ? 1.0f : -1.0f);
        const Vector3 at{x, -26.0f, 0.0f};
        const std::string suffix = std::to_string(gear + 1);
        // The depths stack the parts: base 0, glow 1, gear 2, needle 3 and number 4. The array
        // index is the gear counted from 0, while the names and the printed number count from 1.
        gauge.gearsGlow[static_cast<size_t>(gear)] =
            SpritePart(*root, "Glow" + suffix, IngameScreen::GEAR_GLOW_INITIAL_WIDTH,
                       IngameScreen::GEAR_GLOW_INITIAL_HEIGHT, 1, at);
        gauge.gearBackgrounds[static_cast<size_t>(gear)] = SpritePart(*root, "Gear" + suffix, 18, 18, 2, at);
        gauge.gearLabels[static_cast<size_t>(gear)] = LabelPart(*root, "GearCount" + suffix, 16, 16, 4, at, suffix);
    }
    root->SetActive(false);
}

// Builds one of the two slide-in buttons at its "off" position. The score booster fills the
// helper's powerup1 fields and the headstart its powerup2 fields; swapping them would make the
// helper drive the wrong button.
void SlideinButton(GameObject& parent, SlideinPowerupHelper& helper, bool headstart) {
    const std::string kind = headstart ? "Headstart" : "Scorebooster";
    ui::Sprite* background =
        SpritePart(parent, kind + "Button", 70, 70, 10,
                   headstart ? SlideinPowerupHelper::powerup2PositionOff : SlideinPowerupHelper::powerup1PositionOff);
    GameObject* object = background->gameObject();
    auto* collider = object->AddComponent<ui::BoxCollider>();
    collider->FitToWidget(background);
    auto* button = object->AddComponent<SlideinPowerupButton>();
    button->_background = background;
    button->buttonType = headstart ? SlideinPowerupButton::SlideInButtonType::headstart
                                   : SlideinPowerupButton::SlideInButtonType::scorebooster;
    GameObject* model = Part(*object, kind + "Model");
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    // This field takes the model of either kind, so for the score booster it holds the
    // "ScoreboosterModel" part despite its name.
    button->_headstartModel = model;
    // Ten units larger on each side than the 70 wide button and one depth below it, so just its
    // rim shows around the background.
    ui::Sprite* glow = SpritePart(*object, "Glow", 90, 90, 9, {});
    glow->SetColor(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR);
    ui::Label* amount = LabelPart(*object, "Amount", 60, 16, 12, {0.0f, -26.0f, 0.0f});
    if (headstart) {
        helper.powerup2Button = button;
        helper.powerup2ButtonCollider = collider;
        helper.powerup2AmountLabel = amount;
        helper._powerup2ButtonGlow = glow;
    } else {
        helper.powerup1Button = button;
        helper.powerup1ButtonCollider = collider;
        helper.powerup1AmountLabel = amount;
        helper._powerup1ButtonGlow = glow;
    }
}

// One power-up bar: its own widget stands on a screen corner, the container is
// placed from there.
GameObject* PowerupSlot(GameObject& parent) {
    auto* anchor = WidgetPart<ui::Widget>(parent, "PowerupSlotTemplate", 2, 2, 0);
    GameObject* slot = anchor->gameObject();
    auto* helper = slot->AddComponent<UIPowerupHelper>();
    GameObject* container = Part(*slot, "Container");
    helper->container = container->transform();
    // Both backgrounds share the same place and depth, and the icon lies one depth above them.
    helper->iconBG = SpritePart(*container, "IconBG", 24, 24, 20, {12.0f, 12.0f, 0.0f});
    helper->iconBGMystery = SpritePart(*container, "IconBGMystery", 24, 24, 20, {12.0f, 12.0f, 0.0f});
    helper->icon = SpritePart(*container, "Icon", 20, 20, 21, {12.0f, 12.0f, 0.0f});
    helper->sliderBG = SpritePart(*container, "SliderBG", 60, 10, 19, {50.0f, 12.0f, 0.0f});
    GameObject* sliderObject = Part(*container, "Slider", {22.0f, 12.0f, 0.0f});
    // The slider starts at x 22 and the fill is set 28 further, so it lands at 50 like SliderBG.
    // Being 56 wide against 60, it leaves a margin of 2 at each end.
    auto* fill = WidgetPart<ui::Sprite>(*sliderObject, "Foreground", 56, 8, 22, {28.0f, 0.0f, 0.0f});
    auto* bar = sliderObject->AddComponent<ui::ProgressBar>();
    // The bar and the helper refer to the same fill sprite, so whatever one of them changes on it
    // is seen by the other.
    bar->foregroundWidget = fill;
    helper->slider = bar;
    helper->foreground = fill;
    helper->amountLabel = LabelPart(*container, "Amount", 16, 12, 23, {20.0f, 4.0f, 0.0f});
    // The slot is a pattern handed to UIPowerupHandler as its prefab, so it stays inactive and is
    // not itself a bar on the screen.
    slot->SetActive(false);
    return slot;
}

void Build(GameObject& root) {
    // The screen component comes first because the parts below are stored in its fields and the
    // buttons need it as their receiver.
    auto* hud = root.AddComponent<IngameScreen>();
    root.AddComponent<ui::Panel>();
    // Stretched over the screen in Init.
    root.AddComponent<ui::Widget>()->SetDimensions(2, 2);

    ui::Widget* top = Frame(root, "TopFrame", true);
    ui::Widget* bottom = Frame(root, "BottomFrame", false);
    // Init goes through this list to apply the safe area, so a widget that should keep clear of
    // the screen's cut-outs belongs under one of these two frames.
    hud->_widgetFrames = {top, bottom};
    GameObject& topFrame = *top->gameObject();
    GameObject& bottomFrame = *bottom->gameObject();

    // The width of 90 is the one Init records as the original; ResizeScoreBox adds 11 to it for
    // each digit beyond six.
    hud->scoreBG = SpritePart(topFrame, "ScoreBG", 90, 24, 1, {70.0f, -20.0f, 0.0f});
    hud->scoreLabel = LabelPart(topFrame, "ScoreLabel", 86, 22, 2, {70.0f, -20.0f, 0.0f});
    // The multiplier's box and label hang on a part of their own, so ResizeScoreBox can move both
    // by shifting this one transform.
    GameObject* multiplier = Part(topFrame, "Multiplier", {8.0f, -20.0f, 0.0f});
    hud->_multiplier = multiplier->transform();
    // The same 34 that ResizeMultiplierBox uses for a text of two characters such as "x1".
    hud->multiplierBG = SpritePart(*multiplier, "MultiplierBG", 34, 24, 1, {});
    ui::Label* multiplierLabel = LabelPart(*multiplier, "MultiplierLabel", 30, 22, 2);
    // The label keeps 2 units from the box's left and right and 1 from its bottom and top. A box
    // of 34 leaves 30 for the text, and when it grows to 44 the re-applied anchors give the label
    // 40.
    multiplierLabel->SetAnchor(hud->multiplierBG->transform(), 2.0f, 1.0f, -2.0f, -1.0f);
    hud->multiplierLabel = multiplierLabel;
    // One widget fills both fields: as a label it takes text and colour, and as a plain widget it
    // has its anchors re-applied after a resize.
    hud->multiplierLabelAnchor = multiplierLabel;
    hud->coinBG = SpritePart(topFrame, "CoinBG", 64, 20, 1, {80.0f, -46.0f, 0.0f});
    // The "0" is needed here, since Init sets no text for the coins and OnCoinsChanged writes the
    // label only when the count changes. The box's 64 is the width used there for a single digit.
    hud->coinLabel = LabelPart(topFrame, "CoinLabel", 60, 18, 2, {80.0f, -46.0f, 0.0f}, "0");

    hud->pauseButton = HudButton(
        topFrame, *hud, "PauseButton", {-100.0f, -20.0f, 0.0f},
        [](engine::Component& c) { static_cast<IngameScreen&>(c).PauseClicked(); }, "IngameScreen.PauseClicked");
    hud->debugPauseButton = HudButton(
        topFrame, *hud, "DebugPauseButton", {-64.0f, -20.0f, 0.0f},
        [](engine::Component& c) { static_cast<IngameScreen&>(c).ToggleDebugPauseTimescale(); },
        "IngameScreen.ToggleDebugPauseTimescale");
    // Stays off until IngameScreen::Show applies Globals::DEBUG_USE_TIMESCALE_PAUSE_BUTTON.
    hud->debugPauseButton->SetActive(false);

    GameObject* hunt = Part(topFrame, "WeeklyHuntCounter", WeeklyHuntIconPositioning::INGAME_COUNTER_OBJECT_POSITION);
    hud->_weeklyHuntCounter = hunt;
    // UpdateHuntLabel measures the background's and the icon's distance from the label, so these x
    // positions feed into the background's later width. The icon stands 20 from the label, for
    // example, and that 20 is added to the printed text's width.
    hud->_huntLabelBg = SpritePart(*hunt, "HuntLabelBG", 40, 16, 1, {-22.0f, 0.0f, 0.0f});
    auto* backgroundPlacement = hud->_huntLabelBg->gameObject()->AddComponent<WeeklyHuntIconPositioning>();
    backgroundPlacement->_placement = WeeklyHuntIconPositioning::IconPlacement::IngameCounterBackground;
    hud->_huntBgPositioning = backgroundPlacement;
    hud->_huntAmountLabel = LabelPart(*hunt, "HuntAmount", 36, 14, 2, {-20.0f, 0.0f, 0.0f});
    hud->_huntIcon = SpritePart(*hunt, "HuntIcon", 16, 16, 3, {0.0f, 0.0f, 0.0f})->transform();
    // Inactive until Show finds the hunt running with an active period. UpdateHuntLabel may run
    // before that, which is why it calls ForceUpdate on the background's positioning itself.
    hunt->SetActive(false);

    GameObject* card = Part(topFrame, "FriendGhost", FriendGhostHelper::_resetPosition);
    auto* ghost = card->AddComponent<FriendGhostHelper>();
    ghost->_background = SpritePart(*card, "Background", 80, 24, 1, {});
    ghost->frame = SpritePart(*card, "Frame", 24, 24, 2, {-30.0f, 0.0f, 0.0f});
    ghost->_picture = WidgetPart<ui::TextureWidget>(*card, "Picture", 20, 20, 3, {-30.0f, 0.0f, 0.0f});
    ghost->_competitorIcon = SpritePart(*card, "CompetitorIcon", 10, 10, 4, {-22.0f, -8.0f, 0.0f});
    ghost->_points = LabelPart(*card, "Points", 48, 12, 3, {8.0f, 4.0f, 0.0f});
    ghost->_scoreType = LabelPart(*card, "ScoreType", 48, 10, 3, {8.0f, -6.0f, 0.0f});
    // Chooses what the card shows; the stand-in picture for targets without one.
    auto* chooser = card->AddComponent<ZurEra::FriendGhostHandler>();
    auto standIn = std::make_shared<engine::Texture2D>(20, 20);
    standIn->Fill(engine::Color{0.72f, 0.76f, 0.8f, 1.0f});
    chooser->dummyImage = std::move(standIn);

    // The two gauges stand 50 to either side of the frame's middle, matching the mirrored order of
    // their gears.
    Gauge(topFrame, hud->_turboHeadstart, "HeadstartSpeedometer", {-50.0f, -90.0f, 0.0f}, true);
    Gauge(topFrame, hud->_scoreBooster, "ScoreboosterSpeedometer", {50.0f, -90.0f, 0.0f}, false);

    GameObject* hintAnchor = Part(root, "HoverboardClickAnimationAnchor", {0.0f, -60.0f, 0.0f});
    hud->_hoverboardClickAnimationAnchor = hintAnchor->transform();
    // The pattern for the hint lies beside its anchor, not under it. Init copies it below the
    // anchor, and only when a click animation may still be shown, so this inactive original is not
    // seen.
    GameObject* hint = Part(root, "HoverboardClickAnimation");
    auto* hintAnimation = hint->AddComponent<engine::Animation>();
    // Activating a copy does not start the animation by itself; it has to be played explicitly.
    hintAnimation->SetPlayAutomatically(false);
    auto* hintHelper = hint->AddComponent<HoverboardClickingAnimationHelper>();
    hintHelper->_hoverboardClickAnimation = hintAnimation;
    hintHelper->_hoverboardClickAnimationClip = std::make_shared<engine::AnimationClip>("hoverboard_click", 1.5f);
    SpritePart(*hint, "Finger", 30, 30, 30, {});
    hint->SetActive(false);
    hud->_hoverboardClickAnimationPrefab = hint;

    // The left edge of the screen, at the bottom.
    auto* buttonsEdge = WidgetPart<ui::Widget>(bottomFrame, "SlideinPowerups", 2, 2, 0);
    buttonsEdge->SetPivot(ui::Pivot::BottomLeft);
    // The two anchors have different targets. The left one follows the whole screen, because the
    // bottom frame is a 2 wide strip at the middle and has no useful left edge. The bottom one
    // follows the frame, so the buttons rise with it when Init applies the safe area.
    buttonsEdge->leftAnchor.Set(root.transform(), 0.0f, 0.0f);
    buttonsEdge->bottomAnchor.Set(bottomFrame.transform(), 0.0f, 0.0f);
    // The helper is added before its buttons because SlideinButton writes each button, collider,
    // label and glow into it.
    auto* buttons = buttonsEdge->gameObject()->AddComponent<SlideinPowerupHelper>();
    SlideinButton(*buttonsEdge->gameObject(), *buttons, false);
    SlideinButton(*buttonsEdge->gameObject(), *buttons, true);
    hud->slideinPowerupHelper = buttons;

    GameObject* bars = Part(bottomFrame, "Powerups");
    auto* handler = bars->AddComponent<UIPowerupHandler>();
    // The slot pattern is built as a child of the handler's own object, so it belongs to the
    // template and is copied with it.
    handler->_powerupSlotPrefab = PowerupSlot(*bars);
}

} // namespace

std::string IngameScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::INGAME_SCREEN);
}

// Gives the template's owner access to Build, which is local to this source and can fill in the
// screen because its template references are public.
void IngameScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
