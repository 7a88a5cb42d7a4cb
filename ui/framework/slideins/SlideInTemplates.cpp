/*
 * Builds the banners' object trees in code and registers one builder per banner class under the
 * path made from its class name. A builder gets an empty root and works in layers: Banner adds the
 * panel, the background and the component, Lines adds the two text lines, and the builder of the
 * class adds icons or rows and stores them in the component's fields. Those fields are the link to
 * the banner code, which fills in the request's content later. SlideInData looks the templates up
 * by class, so Register has to run before its first use.
 */
#include "ui/framework/slideins/SlideInTemplates.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/components/SetActiveComponent.h"
#include "foundation/extensions/AnimationPlayAfterDelay.h"
#include "foundation/extensions/RandomTimeDelay.h"
#include "foundation/extensions/ResetValuesOnDisable.h"
#include "ui/framework/animations/WidgetAlphaAnimation.h"
#include "ui/framework/effects/menu/SpinningGlowStar.h"
#include "ui/framework/effects/menu/StarSparkleRandomizer.h"
#include "ui/framework/effects/menu/UISpinner.h"
#include "ui/framework/slideins/SlideInBanners.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// The parent is set before the position, so the position counts from the parent's origin; left
// out, the child sits right on it.
GameObject* Child(GameObject& parent, std::string name, Vector3 position = {}) {
    GameObject* child = GameObject::CreateAsset(std::move(name));
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(position);
    return child;
}

// The label grows with its text but stays on one line, so a long text widens the banner's content
// instead of wrapping. No text is set here.
engine::ui::Label* Line(GameObject& parent, std::string name, int32_t size, int32_t depth) {
    auto* label = Child(parent, std::move(name))->AddComponent<engine::ui::Label>();
    label->SetFontSize(size);
    label->SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
    label->SetMaxLineCount(1);
    label->SetEffectStyle(engine::ui::LabelEffect::Outline);
    label->SetDepth(depth);
    return label;
}

engine::ui::Sprite* SpritePart(GameObject& parent, std::string name, int32_t size, int32_t depth) {
    auto* sprite = Child(parent, std::move(name))->AddComponent<engine::ui::Sprite>();
    sprite->SetDimensions(size, size);
    sprite->SetDepth(depth);
    return sprite;
}

// A sprite fitted into a square frame.
engine::ui::Sprite* Icon(GameObject& parent, std::string name, Vector3 position, int32_t size) {
    // The frame's name is built before the name is moved into the sprite's object below; the other
    // way round it would be made from a moved-from string. "Box" gives "BoxFrame" with "Box" under
    // it. The position goes to the frame, while callers get the sprite, so switching off the
    // sprite's object leaves the frame in place.
    GameObject* frame = Child(parent, name + "Frame", position);
    auto* container = frame->AddComponent<engine::ui::Widget>();
    container->SetDimensions(size, size);
    auto* sprite = Child(*frame, std::move(name))->AddComponent<engine::ui::Sprite>();
    sprite->SetDimensions(size, size);
    sprite->SetDepth(2);
    auto* fit = sprite->gameObject()->AddComponent<UI::Generic::FitSpriteToWidget>();
    fit->_spriteToFit = sprite;
    fit->SetWidgetContainer(container);
    return sprite;
}

// The root, its panel and background, and the component of the class.
template <class T>
T& Banner(GameObject& root) {
    // The root's size has to be there for the background, which is anchored to the root further
    // down. Depth 0 puts the background behind the icons at 2 and the text lines at 3.
    auto* widget = root.AddComponent<engine::ui::Widget>();
    widget->SetDimensions(SlideInTemplates::kWidth, SlideInTemplates::kHeight);
    root.AddComponent<engine::ui::Panel>()->SetDepth(SlideInTemplates::kPanelDepth);
    T& banner = *root.AddComponent<T>();
    auto* background = Child(root, "Background")->AddComponent<engine::ui::Widget>();
    background->SetAnchor(root.transform());
    background->SetDepth(0);
    banner._darkBackground = background;
    return banner;
}

// The two lines in a column right of the icon place.
template <class T>
T& Lines(GameObject& root) {
    // The first layout slot takes the column of text lines. The second stays null unless the
    // class's own builder fills it, as MissionSet does, so code that walks the layouts must expect
    // null.
    T& banner = Banner<T>(root);
    GameObject* lines = Child(root, "Lines", {20.0f, 0.0f, 0.0f});
    auto* column = lines->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->padding = 2;
    banner._layouts[0] = column;
    banner._firstLine = Line(*lines, "FirstLine", 18, 3);
    banner._secondLine = Line(*lines, "SecondLine", 14, 3);
    return banner;
}

// Centre of the icon place, left of the text column at x = 20. Parts that stand in for one
// another, such as the online and offline icons, share it.
constexpr Vector3 kIconPlace{-80.0f, 0.0f, 0.0f};

// For banners that need nothing but the two lines.
template <class T>
void Plain(GameObject& root) {
    Lines<T>(root);
}

// The box and the reward label lie on the same spot, so the banner has to choose between them. The
// coin row sits on the right at x = 80 with a layout of its own, stored in the second slot so that
// it is arranged along with the text lines.
void MissionSet(GameObject& root) {
    auto& banner = Lines<UISlideInMissionSetHelper>(root);
    banner._boxSprite = Icon(root, "Box", kIconPlace, 36);
    banner._rewardLine = Line(root, "Reward", 20, 3);
    banner._rewardLine->transform()->SetLocalPosition(kIconPlace);
    GameObject* coins = Child(root, "Coins", {80.0f, 0.0f, 0.0f});
    auto* row = coins->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 4;
    banner._layouts[1] = row;
    Icon(*coins, "Coin", {}, 20)->SetSpriteName("icon_coin_large");
    banner._coinAmount = Line(*coins, "CoinAmount", 16, 3);
    banner._coinRow = coins;
}

void Letters(GameObject& root) {
    // The key is fixed in the template, so the banner has no text to set when it is shown.
    Lines<UISlideInLettersHelper>(root)._firstLine->SetText({}, "DAILY_CHALLENGE_WORD_HUNT");
}

// T needs a sprite field called _icon. Awards and CloudSave fill a field of that name too, but add
// further parts and so have builders of their own.
template <class T>
void WithIcon(GameObject& root) {
    auto& banner = Lines<T>(root);
    banner._icon = Icon(root, "Icon", kIconPlace, 36);
}

// Differs from WithIcon only in the field that receives the sprite.
void VideoPayout(GameObject& root) {
    auto& banner = Lines<UISlideInVideoPayoutHelper>(root);
    banner._reward = Icon(root, "Reward", kIconPlace, 36);
}

// A clip of the given name and length that plays when asked.
engine::Animation* Clip(GameObject& object, std::string name, float seconds) {
    // The name is moved into the clip, so the clip is asked for it when it is added. The clip is
    // also made the default one, and automatic play is off so that the component in charge decides
    // when it starts.
    auto* animation = object.AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), seconds);
    animation->AddClip(clip, clip->name());
    animation->SetClip(clip);
    animation->SetPlayAutomatically(false);
    return animation;
}

// The diamond tier's star: two points turning on real time, as the banner does, and
// standing upright again once hidden; a breathing glow; small stars round the can
// that sparkle one after another; a glint a moment after it shows, never at quite the
// same moment. In view in the template, hidden as soon as the banner wakes (before
// anything on it starts): only a diamond shows it.
GameObject* DiamondStar(GameObject& parent, Vector3 at) {
    // This widget is the parent of every part of the star, so switching its object on or off shows
    // or hides the whole effect.
    auto* star = Child(parent, "Star", at)->AddComponent<engine::ui::Widget>();
    star->SetDimensions(12, 12);
    star->SetDepth(3);
    GameObject& object = *star->gameObject();
    object.AddComponent<VARNOK::Common::Components::SetActiveComponent>(false,
                                                                        VARNOK::Common::Components::Timing::Awake);

    auto* glowing = object.AddComponent<UI::Effects::SpinningGlowStar>();
    glowing->_glow = SpritePart(object, "Glow", 18, 3);
    glowing->_sprite1 = SpritePart(object, "Points", 12, 4);
    // The second pair of points is a child of the first, so the one spinner on the first turns
    // both. ResetValuesOnDisable sits on that same object because that is where the rotation
    // changes.
    glowing->_sprite2 = SpritePart(*glowing->_sprite1->gameObject(), "Points2", 12, 4);
    GameObject& points = *glowing->_sprite1->gameObject();
    auto* spinner = points.AddComponent<UI::Effects::UISpinner>();
    spinner->_sprite = glowing->_sprite1.get();
    spinner->_speed = 90.0f;
    spinner->_rotateClockWise = true;
    points.AddComponent<Tessal::ResetValuesOnDisable>();
    // The curve rises from 0.4 at 0 to 1.0 at 0.75 and then runs back, so a full breath takes 1.5:
    // at 1.125 it is at 0.7 again, at 1.5 back at 0.4. It is attached to the glow alone, so the
    // points keep their own alpha.
    engine::AnimationCurve breath = engine::AnimationCurve::EaseInOut(0.0f, 0.4f, 0.75f, 1.0f);
    breath.postWrapMode = engine::WrapMode::PingPong;
    glowing->_glow->gameObject()->AddComponent<UI::Generic::WidgetAlphaAnimation>()->_curve = breath;

    auto* sparkles = object.AddComponent<UI::Effects::StarSparkleRandomizer>();
    // Places count from the star's centre, not the icon's. The star lies 14 right of and 14 above
    // the icon's centre, so the first sparkle, at (-24, 4), ends up at (-10, 18) from the icon, on
    // its upper edge.
    const Vector3 sparklePlaces[] = {{-24.0f, 4.0f, 0.0f}, {-8.0f, -26.0f, 0.0f}, {6.0f, -6.0f, 0.0f}};
    for (size_t i = 0; i < std::size(sparklePlaces); ++i) {
        engine::ui::Sprite* sparkle = SpritePart(object, "Sparkle" + std::to_string(i), 6, 5);
        sparkle->transform()->SetLocalPosition(sparklePlaces[i]);
        // Each sparkle has its own animation and clip and is stored as a pair with it, so the
        // randomizer can play one without touching the others.
        sparkles->_stars.push_back({sparkle, Clip(*sparkle->gameObject(), "Sparkle", 0.5f)});
    }

    GameObject& glint = *SpritePart(object, "Glint", 12, 6)->gameObject();
    auto* wait = glint.AddComponent<Tessal::RandomTimeDelay>();
    wait->_minTimeDelay = 0.5f;
    wait->_maxTimeDelay = 1.5f;
    auto* later = glint.AddComponent<Tessal::AnimationPlayAfterDelay>();
    // The delay is drawn by the other component on this object, between 0.5 and 1.5; the clip of
    // 0.4 follows it.
    later->_timeDelay = wait;
    later->_animation = Clip(glint, "Glint", 0.4f);
    return &object;
}

void Awards(GameObject& root) {
    auto& banner = Lines<UISlideInAwards>(root);
    banner._icon = Icon(root, "Icon", kIconPlace, 36);
    // Puts the star's centre at (-66, 14), over the icon's upper right corner: the icon reaches
    // from -98 to -62 across and up to 18.
    banner._star = DiamondStar(root, kIconPlace + Vector3{14.0f, 14.0f, 0.0f});
}

// Both sprites are chosen here, so the banner only has to switch between two objects. The fields
// hold the sprites' objects, not their frames.
void Facebook(GameObject& root) {
    auto& banner = Lines<UISlideInFacebook>(root);
    banner._onlineIcon = Icon(root, "Online", kIconPlace, 36)->gameObject();
    banner._onlineIcon->GetComponent<engine::ui::Sprite>()->SetSpriteName("social_facebook_logo");
    banner._offlineIcon = Icon(root, "Offline", kIconPlace, 36)->gameObject();
    banner._offlineIcon->GetComponent<engine::ui::Sprite>()->SetSpriteName("ic_x_red");
}

void FirstPurchaseBonus(GameObject& root) {
    auto& banner = Lines<UiSlideInFirstPurchaseBonus>(root);
    // A bare widget that reserves a square of 40 at the icon place; it has no sprite, as the
    // picture comes from the preview set-up.
    auto* preview = Child(root, "Preview", kIconPlace)->AddComponent<engine::ui::Widget>();
    preview->SetDimensions(40, 40);
    banner._preview = preview->gameObject();
}

// Serves the cloud-save banner and its message variant, which inherits both fields. The small
// accent is centred at (-66, -12), over the icon's lower right corner.
template <class T>
void CloudSave(GameObject& root) {
    auto& banner = Lines<T>(root);
    banner._icon = Icon(root, "Icon", kIconPlace, 36);
    banner._accentIcon = Icon(root, "Accent", kIconPlace + Vector3{14.0f, -12.0f, 0.0f}, 16);
}

void BundlesPack(GameObject& root) {
    auto& banner = Lines<UISlideInBundlesPack>(root);
    banner._packIcon = Icon(root, "PackIcon", kIconPlace, 36);
}

void Spinner(GameObject& root) {
    auto& banner = Lines<UISlideInSpinner>(root);
    // The field gets the sprite's object, so turning it leaves the frame around it still.
    banner._spinner = Icon(root, "Spinner", kIconPlace, 24)->gameObject();
}

struct Entry {
    const char* className;
    engine::Resources::TemplateBuilder builder;
};

// The one list behind both Register and Unregister, made on the first call. A new banner class
// needs an entry here, and its path in the asset's list as well, or SlideInData will not find it.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {UISlideInMissionHelper::kClassName, Plain<UISlideInMissionHelper>},
        {UISlideInMissionSetHelper::kClassName, MissionSet},
        {UISlideInLettersHelper::kClassName, Letters},
        {UISlideInUnlock::kClassName, Plain<UISlideInUnlock>},
        {UISlideInErrorMessage::kClassName, Plain<UISlideInErrorMessage>},
        {UISlideInItemHunt::kClassName, Plain<UISlideInItemHunt>},
        {UISlideInBrag::kClassName, Plain<UISlideInBrag>},
        {UISlideInText::kClassName, Plain<UISlideInText>},
        {UISlideInVideoPayoutHelper::kClassName, VideoPayout},
        {UISlideInOfferPayoutHelper::kClassName, WithIcon<UISlideInOfferPayoutHelper>},
        {UISlideInAwards::kClassName, Awards},
        {UISlideInFacebook::kClassName, Facebook},
        {UISlideInZurEraTimer::kClassName, Plain<UISlideInZurEraTimer>},
        {UISlideInCharacterEventHelper::kClassName, Plain<UISlideInCharacterEventHelper>},
        {UISlideInCharacterEventRewardHelper::kClassName, Plain<UISlideInCharacterEventRewardHelper>},
        {UISlideInAdsRemoved::kClassName, Plain<UISlideInAdsRemoved>},
        {UISlideInGift::kClassName, Plain<UISlideInGift>},
        {UiSlideInFirstPurchaseBonus::kClassName, FirstPurchaseBonus},
        {UISlideInCloudSave::kClassName, CloudSave<UISlideInCloudSave>},
        {UISlideInCloudSaveMessage::kClassName, CloudSave<UISlideInCloudSaveMessage>},
        {UISlideInBundlesPack::kClassName, BundlesPack},
        {UISlideInSpinner::kClassName, Spinner},
    };
    return entries;
}

} // namespace

void SlideInTemplates::Register() {
    for (const Entry& entry : Entries()) {
        const std::string path = PathOf(entry.className);
        // A template already present under the path is kept, so calling this twice changes
        // nothing.
        if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, entry.builder);
    }
}

// Goes by path alone, with the same paths that Register uses.
void SlideInTemplates::Unregister() {
    for (const Entry& entry : Entries())
        engine::Resources::UnregisterTemplate(PathOf(entry.className));
}
