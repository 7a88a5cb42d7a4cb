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
#include "ui/framework/animations/WidgetAlphaAnimation.h"
#include "ui/framework/effects/SpinningGlowStar.h"
#include "ui/framework/effects/StarSparkleRandomizer.h"
#include "ui/framework/effects/UISpinner.h"
#include "ui/framework/slideins/SlideInBanners.h"
#include "ui/framework/widgets/FitSpriteToWidget.h"
#include "ui/framework/widgets/HorizontalLayout.h"
#include "ui/framework/widgets/VerticalLayout.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Child(GameObject& parent, std::string name, Vector3 position = {}) {
    GameObject* child = GameObject::CreateAsset(std::move(name));
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(position);
    return child;
}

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
    T& banner = Banner<T>(root);
    GameObject* lines = Child(root, "Lines", {20.0f, 0.0f, 0.0f});
    auto* column = lines->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->padding = 2;
    banner._layouts[0] = column;
    banner._firstLine = Line(*lines, "FirstLine", 18, 3);
    banner._secondLine = Line(*lines, "SecondLine", 14, 3);
    return banner;
}

constexpr Vector3 kIconPlace{-80.0f, 0.0f, 0.0f};

template <class T>
void Plain(GameObject& root) {
    Lines<T>(root);
}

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
    Lines<UISlideInLettersHelper>(root)._firstLine->SetText({}, "DAILY_CHALLENGE_WORD_HUNT");
}

template <class T>
void WithIcon(GameObject& root) {
    auto& banner = Lines<T>(root);
    banner._icon = Icon(root, "Icon", kIconPlace, 36);
}

void VideoPayout(GameObject& root) {
    auto& banner = Lines<UISlideInVideoPayoutHelper>(root);
    banner._reward = Icon(root, "Reward", kIconPlace, 36);
}

void Awards(GameObject& root) {
    auto& banner = Lines<UISlideInAwards>(root);
    banner._icon = Icon(root, "Icon", kIconPlace, 36);
    auto* star = Child(root, "Star", kIconPlace + Vector3{14.0f, 14.0f, 0.0f})->AddComponent<engine::ui::Widget>();
    star->SetDimensions(12, 12);
    star->SetDepth(3);
    // The diamond's star: two points and a glow, the points turning on real time as
    // the banner does.
    auto* glowing = star->gameObject()->AddComponent<UI::Effects::SpinningGlowStar>();
    glowing->_glow = SpritePart(*star->gameObject(), "Glow", 18, 3);
    glowing->_sprite1 = SpritePart(*star->gameObject(), "Points", 12, 4);
    glowing->_sprite2 = SpritePart(*glowing->_sprite1->gameObject(), "Points2", 12, 4);
    auto* spinner = glowing->_sprite1->gameObject()->AddComponent<UI::Effects::UISpinner>();
    spinner->_sprite = glowing->_sprite1.get();
    spinner->_speed = 90.0f;
    spinner->_rotateClockWise = true;
    // The glow breathes, and small stars round the can sparkle one after another.
    engine::AnimationCurve breath = engine::AnimationCurve::EaseInOut(0.0f, 0.4f, 0.75f, 1.0f);
    breath.postWrapMode = engine::WrapMode::PingPong;
    glowing->_glow->gameObject()->AddComponent<UI::Generic::WidgetAlphaAnimation>()->_curve = breath;
    auto* sparkles = star->gameObject()->AddComponent<UI::Effects::StarSparkleRandomizer>();
    const Vector3 sparklePlaces[] = {{-24.0f, 4.0f, 0.0f}, {-8.0f, -26.0f, 0.0f}, {6.0f, -6.0f, 0.0f}};
    for (size_t i = 0; i < std::size(sparklePlaces); ++i) {
        engine::ui::Sprite* sparkle = SpritePart(*star->gameObject(), "Sparkle" + std::to_string(i), 6, 5);
        sparkle->transform()->SetLocalPosition(sparklePlaces[i]);
        auto* twinkle = sparkle->gameObject()->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>("Sparkle", 0.5f);
        twinkle->AddClip(clip, clip->name());
        twinkle->SetClip(clip);
        twinkle->SetPlayAutomatically(false);
        sparkles->_stars.push_back({sparkle, twinkle});
    }
    banner._star = star->gameObject();
    banner._star->SetActive(false);
}

void Facebook(GameObject& root) {
    auto& banner = Lines<UISlideInFacebook>(root);
    banner._onlineIcon = Icon(root, "Online", kIconPlace, 36)->gameObject();
    banner._onlineIcon->GetComponent<engine::ui::Sprite>()->SetSpriteName("social_facebook_logo");
    banner._offlineIcon = Icon(root, "Offline", kIconPlace, 36)->gameObject();
    banner._offlineIcon->GetComponent<engine::ui::Sprite>()->SetSpriteName("ic_x_red");
}

void FirstPurchaseBonus(GameObject& root) {
    auto& banner = Lines<UiSlideInFirstPurchaseBonus>(root);
    auto* preview = Child(root, "Preview", kIconPlace)->AddComponent<engine::ui::Widget>();
    preview->SetDimensions(40, 40);
    banner._preview = preview->gameObject();
}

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
    banner._spinner = Icon(root, "Spinner", kIconPlace, 24)->gameObject();
}

struct Entry {
    const char* className;
    engine::Resources::TemplateBuilder builder;
};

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
        if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, entry.builder);
    }
}

void SlideInTemplates::Unregister() {
    for (const Entry& entry : Entries())
        engine::Resources::UnregisterTemplate(PathOf(entry.className));
}
