// "CelebrationPopup"'s template, built in code: the full-screen background, the
// skip and continue areas, the open button over the front box, the box parent, the
// box and reward models, the box effects, the reward label, the hints and the
// double-up's video button.
#include "engine/animation/Animation.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/effects/decorations/Rotate.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/rewards/celebration/BragCelebrationHandler.h"
#include "ui/rewards/celebration/CelebrationPopup.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"
#include "ui/rewards/videobutton/RewardForVideoButton.h"
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include <array>
#include <memory>
#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// A model or box: an object of its own, outside the popup's tree until instantiated.
engine::GameObject* Model(std::string name) {
    return engine::GameObject::CreateAsset(std::move(name));
}

// Makes a tappable region with nothing drawn: a plain widget that carries the size, and a collider
// on the same object. The depth ranks the regions where they overlap: skip 1, continue 2, open 3,
// video button 5, prize lists 6. The caller adds the click handling.
engine::ui::BoxCollider* Area(engine::GameObject& root, std::string name, int32_t width, int32_t height, int32_t depth,
                              engine::Vector3 position) {
    auto* widget = WidgetPart<engine::ui::Widget>(root, std::move(name), width, height, depth, position);
    auto* collider = widget->gameObject()->AddComponent<engine::ui::BoxCollider>();
    // Comes after the widget has its size, since the collider takes its extent from it: a 160 by
    // 160 widget gives a 160 by 160 tap area.
    collider->FitToWidget(widget);
    return collider;
}

Label* Line(engine::GameObject& parent, std::string name, engine::Vector3 position = {}) {
    return WidgetPart<Label>(parent, std::move(name), 220, 30, 2, position);
}

// A bundled theme: its icon in a frame and its name beside it, in a row of their own.
CelebrationPopupLabelTemplate::BundleIcon ThemeIcon(engine::GameObject& row, std::string name) {
    // The struct holds references only; the objects stay in the tree under the row, so returning
    // it by value is enough to hand them to the label component.
    CelebrationPopupLabelTemplate::BundleIcon icon;
    engine::GameObject* holder = Part(row, std::move(name));
    auto* line = holder->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    line->padding = 4;
    line->_snapToLabelContent = true;
    icon._layout = line;
    // The three sprites share one badge object so that the layout sees two children, badge and
    // name. Placed directly in the holder, they would be laid out side by side instead of stacked.
    engine::GameObject* badge = Part(*holder, "Badge");
    // The sizes and depths nest the sprites: a 34 frame behind a 30 background leaves a border of
    // 2 on each side, and the 24 icon leaves 3 of background around it.
    icon._bundleIconFrame = WidgetPart<Sprite>(*badge, "Frame", 34, 34, 2);
    icon._bundleIconBackground = WidgetPart<Sprite>(*badge, "Background", 30, 30, 3);
    icon._bundleIcon = WidgetPart<Sprite>(*badge, "Icon", 24, 24, 4);
    icon._bundleIconLabel = WidgetPart<Label>(*holder, "Name", 90, 20, 4);
    return icon;
}

// Builds the label block and sets every reference that CelebrationPopupLabelTemplate declares. The
// layouts share the same origin and none is switched off here, so an instance needs one of the
// component's setups before its text is readable. A new label needs a field, an entry in
// ENGINE_REFERENCES and a line here.
engine::GameObject* BuildLabelTemplate() {
    engine::GameObject* root = Model("CelebrationLabel");
    // The template is built outside the popup's tree, so it brings a panel of its own for its
    // widgets; the hint and the flash do the same.
    root->AddComponent<engine::ui::Panel>();
    auto* label = root->AddComponent<CelebrationPopupLabelTemplate>();
    engine::GameObject* normal = Part(*root, "Normal");
    label->normalStateGO = normal;
    label->bigLabel = Line(*normal, "BigLabel");
    label->subLabel = Line(*normal, "SubLabel", {0.0f, -30.0f, 0.0f});
    engine::GameObject* jackpot = Part(*root, "MegaJackpot");
    label->megaJackpotStateGO = jackpot;
    label->jackpotBigLabel = Line(*jackpot, "JackpotBigLabel");
    label->jackpotSubLabel = Line(*jackpot, "JackpotSubLabel", {0.0f, -30.0f, 0.0f});
    engine::GameObject* award = Part(*root, "Award");
    label->awardStateGO = award;
    label->awardTopDescriptionLabel = Line(*award, "AwardTop", {0.0f, 30.0f, 0.0f});
    label->awardBigLabel = Line(*award, "AwardBig");
    label->awardBottomDescriptionLabel = Line(*award, "AwardBottom", {0.0f, -30.0f, 0.0f});
    engine::GameObject* tournament = Part(*root, "Tournament");
    label->zurEraStateGO = tournament;
    label->zurEraTopDescriptionLabel = Line(*tournament, "Top", {0.0f, 40.0f, 0.0f});
    label->zurEraBigLabel = Line(*tournament, "Rank");
    label->zurEraScore = Line(*tournament, "Score", {0.0f, -30.0f, 0.0f});
    label->zurEraWeekNr = Line(*tournament, "Week", {0.0f, -60.0f, 0.0f});
    // Only the row gets a position; the layout places the flag and the name inside it. That lets
    // the pair stay together when country names differ in length.
    engine::GameObject* country = Part(*tournament, "Country", {0.0f, -90.0f, 0.0f});
    auto* countryRow = country->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    countryRow->padding = 4;
    label->_zurEraCountryLayout = countryRow;
    label->zurEraCountryFlag = WidgetPart<Sprite>(*country, "Flag", 24, 16, 3);
    label->zurEraCountry = WidgetPart<Label>(*country, "Name", 120, 24, 3);
    label->zurEraCheckMarkText = Line(*tournament, "CheckMark", {0.0f, -120.0f, 0.0f});
    engine::GameObject* event = Part(*root, "CharacterEvent");
    label->characterEventStateGO = event;
    // Offset from the number by one unit right and one down, (1, 29) against (0, 30). Line gives
    // both labels depth 2, so depth does not decide which is in front; keep the shadow created
    // first.
    label->characterEventWordNumberShadow = Line(*event, "WordNumberShadow", {1.0f, 29.0f, 0.0f});
    label->characterEventWordNumber = Line(*event, "WordNumber", {0.0f, 30.0f, 0.0f});
    label->characterEventWord = Line(*event, "Word");
    engine::GameObject* doubleUp = Part(*root, "DoubleUp");
    label->doubleUpEventStateGO = doubleUp;
    label->doubleUpTitleLabel = Line(*doubleUp, "Title", {0.0f, 60.0f, 0.0f});
    label->doubleUpSubLabel = Line(*doubleUp, "Subtitle", {0.0f, 30.0f, 0.0f});
    label->doubleUpItemLabel = Line(*doubleUp, "Item");
    label->doubleUpDescribtionLabel = Line(*doubleUp, "Description", {0.0f, -30.0f, 0.0f});
    // Attached to the root rather than to the normal group, so the icons can be shown or hidden
    // apart from the text. At -60 the row sits one line below the sub label at -30.
    engine::GameObject* themes = Part(*root, "BoardThemes", {0.0f, -60.0f, 0.0f});
    label->boardThemesObjct = themes;
    auto* row = themes->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 8;
    label->themeLayout = row;
    // Each theme is a row inside this row: the outer layout places the two themes, the inner one
    // places a badge and its name.
    label->bundleIcon1 = ThemeIcon(*themes, "Theme1");
    label->bundleIcon2 = ThemeIcon(*themes, "Theme2");
    return root;
}

engine::GameObject* BuildHint() {
    engine::GameObject* root = Model("TapToStart");
    root->AddComponent<engine::ui::Panel>();
    WidgetPart<Label>(*root, "Label", 220, 30, 2);
    return root;
}

// A white sprite of the same 240 by 480 as the background, at depth 50 where the popup's other
// widgets stop at 9. Its initial colour has alpha 0, so it stays invisible until something raises
// the alpha.
engine::GameObject* BuildFlash() {
    engine::GameObject* root = Model("Flash");
    root->AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(*root, "FlashSprite", 240, 480, 50)->SetColor(CelebrationPopup::EFFECT_INITIAL_COLOR);
    return root;
}

// The glow's full tint: a warm gold.
constexpr engine::Color kGlowTint{1.0f, 0.85f, 0.4f, 1.0f};
// How fast the glow turns in the screen's plane, degrees a second.
constexpr float kGlowTurn = 20.0f;

// Sparks and rays behind the box, idle until the celebration starts them, and a glow
// whose tint the effect eases in and out. The rays turn like a sunburst behind the
// prize (their x axis faces the camera, the axis the rotator turns about) and the
// glow turns slowly the other way.
engine::GameObject* BuildEffect(std::string name) {
    // Both effect templates come from here and differ in name alone, so a change to the particles
    // or the glow applies to the super box effect and the round glow alike.
    engine::GameObject* root = Model(std::move(name));
    auto* effect = root->AddComponent<SuperMysteryBoxEffect>();
    // The order matters: the rays are found below as the last entry of particleSystems. A part
    // added after "Rays" would receive the turn and the rotator in its place.
    for (const char* part : {"Sparks", "Rays"}) {
        auto* particles = Part(*root, part)->AddComponent<engine::ParticleSystem>();
        // Without this the particles would start as soon as an instance wakes, before the
        // celebration asks for them.
        particles->main.playOnAwake = false;
        effect->particleSystems.emplace_back(particles);
    }
    engine::GameObject* rays = effect->particleSystems.back()->gameObject();
    rays->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    rays->AddComponent<UI::Effects::Rotator>();
    auto* glow = Part(*root, "Glow")->AddComponent<engine::MeshRenderer>();
    // The minus sign gives the glow its opposite direction. At 20 degrees a second a full turn
    // takes 360 / 20 = 18 seconds.
    glow->gameObject()->AddComponent<UI::Effects::Rotate>()->Rotate_Z = -kGlowTurn;
    // Created on each call, so the two effect templates do not share a material and a tint set on
    // one leaves the other alone. The colour is stored under the name that SuperMysteryBoxEffect
    // declares, which keeps both sides on the same property. The pointer is moved into the
    // renderer below and is empty afterwards.
    auto material = std::make_shared<engine::Material>("Particles/Additive");
    material->SetColor(SuperMysteryBoxEffect::GLOW_MATERIAL_COLOR_NAME, kGlowTint);
    glow->SetSharedMaterial(std::move(material));
    effect->glowRenderers.emplace_back(glow);
    return root;
}

// The double-up's rewarded-video button: two coloured halves, the three state groups,
// the title (x2) or the multiplied amount with its icon (x3, x4), and the multiplier
// sticker that the double-up pops in.
RewardForVideoButton* BuildVideoButton(engine::GameObject& parent, MysteryBoxMultiplyButton& doubleUp,
                                       CelebrationPopup& popup) {
    // Fills three owners at once: the button's own parts, the sticker and its animation on the
    // double-up, and the bonus label on the popup. Both components must therefore exist before the
    // call. The double-up's reference to the button itself is set by the caller from the return
    // value.
    engine::ui::BoxCollider* area = Area(parent, "VideoButton", 120, 40, 5, {});
    engine::GameObject& go = *area->gameObject();
    auto* button = go.AddComponent<RewardForVideoButton>();
    // The target is passed beside the callback instead of being captured, so the callback holds no
    // pointer to this particular button. The cast is unchecked and relies on the target being a
    // RewardForVideoButton.
    go.AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<RewardForVideoButton&>(c).OnClick(); },
        "RewardForVideoButton.OnClick");
    // Two halves of 60 by 40 cover the 120 by 40 tap area exactly; resize them together.
    videobutton::BuildHalves(go, *button, 60, 40);
    button->_activeState = Part(go, "Active");
    button->_title = WidgetPart<Label>(*button->_activeState, "Title", 110, 30, 7);
    // The title and this row are alternatives within the active state. The row is switched off
    // below, so the button starts with the plain title, and code that shows the multiplied amount
    // has to swap the two.
    engine::GameObject* row = Part(*button->_activeState, "Multiplier");
    button->_multiplierLayout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    // "Get", the multiplied amount and its icon.
    button->_btnGetLabel = WidgetPart<Label>(*row, "Get", 40, 30, 7);
    button->_multiplierRewardLabel = WidgetPart<Label>(*row, "Amount", 80, 30, 7);
    button->_rewardSprite = WidgetPart<Sprite>(*row, "Icon", 32, 32, 7);
    row->SetActive(false);
    videobutton::BuildWaitingStates(go, *button, 110);
    // Half the button's width and half its height, 120 / 2 = 60 and 40 / 2 = 20, which puts the
    // sticker on the upper right corner.
    engine::GameObject* sticker = Part(go, "Sticker", {60.0f, 20.0f, 0.0f});
    WidgetPart<Sprite>(*sticker, "Background", 36, 24, 8);
    button->_bonusSticker = WidgetPart<Label>(*sticker, "Label", 36, 24, 9);
    // Stored on the popup although it lives inside the sticker, so the popup can write its text
    // while its visibility follows the sticker's.
    popup._stickerBonusLabel = WidgetPart<Label>(*sticker, "Bonus", 36, 12, 9, {0.0f, 16.0f, 0.0f});
    // A slow wobble the sticker keeps once it has popped in.
    auto* wobble = sticker->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("StickerWobble", 1.2f, engine::WrapMode::Loop);
    wobble->AddClip(clip, clip->name());
    wobble->SetClip(clip);
    // The clip loops, so it is left for the double-up to start; playing automatically, it would
    // run during the pop-in as well.
    wobble->SetPlayAutomatically(false);
    doubleUp._stickerAnimation = wobble;
    sticker->SetActive(false);
    doubleUp._multiplierSticker = sticker;
    // The sticker is inside this object, so it takes both being active for the sticker to show.
    // Activating the button alone leaves the sticker hidden.
    go.SetActive(false);
    return button;
}

// Assembles the popup on the given root. The component is added first because the steps below
// store their parts in it and register it as the click target. It expects a fresh root: a second
// run on the same one would add the component, the panel and all the children again.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CelebrationPopup>();
    root.AddComponent<engine::ui::Panel>();
    popup->backgroundTexture = WidgetPart<Sprite>(root, "Background", 240, 480, 0);
    popup->stripePanel = Part(root, "Stripes");

    // The skip area covers the whole 240 by 480 background and is the one of the three main areas
    // left enabled, so a tap can skip from the start. Continue and open start with their colliders
    // off and wait for the popup to enable them.
    engine::ui::BoxCollider* skip = Area(root, "SkipButton", 240, 480, 1, {});
    skip->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<CelebrationPopup&>(c).SkipNow(); }, "CelebrationPopup.SkipNow");
    popup->skipButtonCollider = skip;
    // As large as the skip area but one depth above it, so once enabled it takes the taps that
    // skipping would otherwise get.
    engine::ui::BoxCollider* next = Area(root, "ContinueButton", 240, 480, 2, {});
    next->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<CelebrationPopup&>(c).StopWaitingForInput(); },
        "CelebrationPopup.StopWaitingForInput");
    next->SetEnabled(false);
    popup->continueButtonCollider = next;
    // The x and y match CelebrationPopupLook::FIRST_SLOT_POSITION, (0, 15), so the area lies over
    // the front box. If that slot moves, this has to move with it.
    engine::ui::BoxCollider* open = Area(root, "OpenButton", 160, 160, 3, {0.0f, 15.0f, 0.0f});
    // Uses a component of its own instead of a ClickEvent, and that component reaches the popup
    // through this pointer.
    open->gameObject()->AddComponent<CelebrationOpenButton>()->popup = popup;
    open->SetEnabled(false);
    popup->openButtonCollider = open;

    popup->_boxParent = Part(root, "Boxes");
    popup->_weeklyHuntTopTitle = Part(root, "WeeklyHuntTitle", {0.0f, 200.0f, 0.0f});
    popup->_weeklyHuntTopTitleLabel = Line(*popup->_weeklyHuntTopTitle, "Label");
    popup->_weeklyHuntTopTitle->SetActive(false);
    popup->newTrophyLabel = Line(root, "NewTrophy", {0.0f, 150.0f, 0.0f});
    // A widget rather than a bare part, which gives the fade on the same object an alpha to drive
    // for the icon and the count together.
    engine::GameObject* tokens =
        WidgetPart<engine::ui::Widget>(root, "TokenCounter", 120, 24, 3, {0.0f, 170.0f, 0.0f})->gameObject();
    popup->_tokenCounter = tokens;
    auto* fade = tokens->AddComponent<engine::ui::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    // Disabled so that the fade does not run by itself; the popup starts it when it shows the
    // counter.
    fade->SetEnabled(false);
    popup->_tokenCounterFade = fade;
    // Measured from their centres, the 24 wide icon spans -52 to -28 and the 80 wide count -20 to
    // 60, which leaves a gap of 8 and stays within the counter's 120.
    popup->_tokenCounterSprite = WidgetPart<Sprite>(*tokens, "Token", 24, 24, 3, {-40.0f, 0.0f, 0.0f});
    popup->_tokenCounterLabel = WidgetPart<Label>(*tokens, "Count", 80, 24, 3, {20.0f, 0.0f, 0.0f});
    tokens->SetActive(false);
    engine::GameObject* multiply = Part(root, "DoubleUp", {0.0f, -180.0f, 0.0f});
    auto* doubleUp = multiply->AddComponent<MysteryBoxMultiplyButton>();
    popup->_multiplyButton = doubleUp;
    // Runs after the double-up component is stored, since the call also fills that component's
    // sticker fields.
    doubleUp->_multiplyButton = BuildVideoButton(*multiply, *doubleUp, *popup);
    // The prize-list buttons, one per box kind; the screen per origin shows the one that fits.
    using Action = void (*)(engine::Component&);
    // The index ties four arrays together: this one, the names below, _prizeButtons and
    // _prizeButtonLabels, in the order normal, super, mini, token. Index 2, for example, gives
    // "PrizeButton2", which calls PrizeListMiniClicked. Changing one order alone would open the
    // wrong list. The lambdas capture nothing, so they convert to plain function pointers.
    constexpr std::array<Action, 4> kShowPrizes{
        [](engine::Component& c) { static_cast<CelebrationPopup&>(c).PrizeListNormalClicked(); },
        [](engine::Component& c) { static_cast<CelebrationPopup&>(c).PrizeListSuperClicked(); },
        [](engine::Component& c) { static_cast<CelebrationPopup&>(c).PrizeListMiniClicked(); },
        [](engine::Component& c) { static_cast<CelebrationPopup&>(c).PrizeListTokenClicked(); },
    };
    constexpr std::array<const char*, 4> kShowPrizesNames{
        "CelebrationPopup.PrizeListNormalClicked", "CelebrationPopup.PrizeListSuperClicked",
        "CelebrationPopup.PrizeListMiniClicked", "CelebrationPopup.PrizeListTokenClicked"};
    // The four buttons share one position and start inactive, because one at most is meant to
    // show. Each spans x 70 to 110 around its centre at 90, which overlaps the open area's right
    // edge at 80; depth 6 against 3 ranks the prize button above it.
    for (size_t i = 0; i < popup->_prizeButtons.size(); ++i) {
        engine::ui::BoxCollider* prizes =
            Area(root, "PrizeButton" + std::to_string(i), 40, 40, 6, {90.0f, -46.0f, 0.0f});
        prizes->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(*popup, kShowPrizes[i], kShowPrizesNames[i]);
        popup->_prizeButtonLabels[i] =
            WidgetPart<Label>(*prizes->gameObject(), "Label", 60, 16, 7, {0.0f, -28.0f, 0.0f});
        prizes->gameObject()->SetActive(false);
        popup->_prizeButtons[i] = prizes->gameObject();
    }

    // From here on the parts are separate assets, not children of the root. The popup keeps
    // references and instantiates them when needed, so nothing below appears in the popup's own
    // tree.
    popup->_rewardLabelTemplate = BuildLabelTemplate();
    popup->_tapToStartTemplate = BuildHint();
    popup->_flashEffectTemplate = BuildFlash();
    popup->_superMysteryBoxEffectTemplate = BuildEffect("SuperMysteryBoxEffect");
    popup->_roundGlowEffectTemplate = BuildEffect("RoundGlowEffect");
    popup->_bragCelebrationHandlerPrefab = BragCelebrationHandler::BuildTemplate();

    popup->_awardBagTemplate = Model("AwardBag");
    popup->_mysteryBoxTemplate = Model("MysteryBox");
    popup->_superMysteryBoxTemplate = Model("SuperMysteryBox");
    popup->_miniMysteryBoxTemplate = Model("MiniMysteryBox");
    // The position in the array selects the colour: 0 blue, 1 green, 2 red.
    popup->_hiddenPrizeTemplates = {Model("HiddenPrizeBlue"), Model("HiddenPrizeGreen"), Model("HiddenPrizeRed")};
    popup->_tokenMysteryBoxTemplate = Model("TokenMysteryBox");

    popup->rewardCoins = Model("RewardCoins");
    popup->rewardCoinsJackpot = Model("RewardCoinsJackpot");
    // Looked up by position too, so a new character's token needs a larger array in
    // CelebrationPopupLook and its model at the matching place.
    popup->rewardTokens = {Model("TokenSlick"), Model("TokenRivet"), Model("TokenDusk"), Model("TokenVolt"),
                           Model("TokenVidoza")};
    // Indexed by the trophy's value, so this order has to follow the Trophy values: value 0 gives
    // the diamond, value 7 the black tape. Reordering either side would show the wrong model
    // without any error.
    popup->trophies = {Model("TrophyDiamond"),     Model("TrophyGoldBar"),   Model("TrophyChainClock"),
                       Model("TrophyChainDollar"), Model("TrophyGoldSkull"), Model("TrophyHeadphones"),
                       Model("TrophyLPBlack"),     Model("TrophyTapeBlack")};
    popup->rewardPowerupHoverboard = Model("RewardHoverboard");
    popup->rewardPowerupHeadstart2000 = Model("RewardHeadstart");
    popup->rewardPowerupScoreBooster = Model("RewardScoreBooster");
    popup->rewardSpecialBoard = Model("RewardSpecialBoard");
    popup->rewardWelcomePackBoard = Model("RewardWelcomePackBoard");
    popup->rewardKey = Model("RewardKey");
    popup->rewardCans = {Model("BronzeCan"), Model("SilverCan"), Model("GoldCan"), Model("DiamondCan")};
    // A vector, so its length is not checked by the compiler as it is for the arrays above. The
    // medals come first, Medal1 at index 0 to Medal4 at index 3, and the rank check model is last
    // at index 4.
    popup->rewardsZurEra = {Model("Medal1"), Model("Medal2"), Model("Medal3"), Model("Medal4"), Model("RankCheck")};
}

} // namespace

// Takes the path from the shared table by screen id, so the path is not repeated here.
std::string CelebrationPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::CELEBRATION_POPUP);
}

// The popup's entry to the builder, which is local to this source. It adds the CelebrationPopup
// component itself, so the caller passes a root without one.
void CelebrationPopup::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
