/*
 * Runs the two token box popups, the offer with its buy button and the list of what the box holds,
 * and builds their templates. The Build functions create the objects and store references in the
 * popup component; Init later gives them texts and colours. The offer's look rests on one saved
 * flag, whether the free box was received, which RefreshLayout reads anew on Init, Show and
 * GainFocus. The purchase callback closes the popup, adds the reward and pushes the celebration.
 * Both popups draw a prefab into a texture through SetUpOnTransparentWhite, the offer on each Show
 * and the prize list in Init.
 */
#include "ui/rewards/prizes/TokenBoxPopups.h"

#include "analytics/facade/Flurry.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/records/Upgrades.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/RefParts.h"

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

// One model drawn into the popup's texture on a transparent white background, its
// objects named once and the set-up redrawn on each call.
void SetUpOnTransparentWhite(Menus::DefaultRenderTextureSetup& setup,
                             const engine::Ref<engine::ui::TextureWidget>& texture,
                             const engine::Ref<engine::GameObject>& prefab, const char* name) {
    // An empty texture marks the first call. Later calls skip this block, so a different texture,
    // prefab or name passed then has no effect and only the drawing is repeated.
    if (!setup.texture) {
        setup.texture = texture;
        Menus::RenderTextureObject object;
        object.name = name;
        object.prefab = prefab;
        setup.renderTextureObjects = {object};
    }
    Menus::CameraSettings settings;
    settings.backgroundColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    setup.Setup(&settings, false, true);
}

using Localization::Localized;

using rewards::SetGradient;

void Shadowed(engine::ui::Label& label, engine::Color color, engine::Color shadow) {
    label.SetColor(color);
    label.SetEffectStyle(engine::ui::LabelEffect::Shadow);
    label.SetEffectDistance({1.0f, 1.0f});
    label.SetEffectColor(shadow);
}

} // namespace

// ---- the offer

ENGINE_REMAP_REFERENCES(TokenMysteryBoxPopup, UIPopup)

int32_t TokenMysteryBoxPopup::CurrentPrice() {
    // A result of 0 can mean a free box or an upgrade absent from the table, so RefreshLayout
    // reads the flag itself and does not infer it from the price. The tier passed below is 0 each
    // time, whatever was bought before.
    if (!UserSave::hasUserRecievedFreeTokenMysteryBox()) return 0;
    const auto& upgrades = Upgrades::upgrades();
    auto found = upgrades.find(UpgradeType::tokenmysterybox);
    return found == upgrades.end() ? 0 : found->second.GetPriceToIncreaseTier(0);
}

void TokenMysteryBoxPopup::Init() {
    engine::ui::Messages::Broadcast(*gameObject(), "ResetAndUpdateAnchors");
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _titleLabel.get()) {
        title->SetText(Localized("TOKEN_MYSTERY_BOX_NAME"));
        title->SetColor(colors.midnight);
    }
    if (engine::ui::Label* description = _descriptionLabel.get()) {
        description->SetText(Localized("TOKEN_MYSTERY_BOX_DESCRIPTION"));
        Shadowed(*description, colors.pit, colors.turquoise);
    }
    if (engine::ui::Label* free = _freeStickerLabel.get()) {
        free->SetText(Localized("FREE"));
        free->SetColor(colors.grass);
    }
    if (engine::ui::Sprite* sticker = _freeStickerSprite.get()) sticker->SetColor(colors.grape);
    if (engine::ui::Label* button = _buttonLabel.get()) {
        button->SetText(Localized("TOKEN_MYSTERY_BOX_OPEN_BOX"));
        Shadowed(*button, engine::Color::white(), colors.shadow);
    }
    SetGradient(_bg, colors.teal, colors.turquoise);
    // Must stay after the button text above: once the free box is received, this replaces that
    // text with the price.
    RefreshLayout();
}

void TokenMysteryBoxPopup::SetupRenderTexture() {
    // The set-up lives in a FreshInCopies member, so a copied popup starts with an empty one and
    // takes its own texture and prefab on its first Show.
    SetUpOnTransparentWhite(_rendered.setup, _tokenBoxTexture, _tokenMysteryBoxPrefab, "TokenMysteryBox");
}

void TokenMysteryBoxPopup::Show() {
    SetupRenderTexture();
    RefreshLayout();
    Flurry::LogEventWithAParameter(kShownEvent, "BoxCost", std::to_string(CurrentPrice()));
}

void TokenMysteryBoxPopup::LoseFocus() {
    if (engine::GameObject* sticker = _freeSticker.get()) sticker->SetActive(false);
}

void TokenMysteryBoxPopup::GainFocus() {
    // Hides the sticker first; RefreshLayout shows it again only if the box is still free. If
    // RefreshLayout gives up on a missing part, the sticker stays hidden.
    LoseFocus();
    RefreshLayout();
}

void TokenMysteryBoxPopup::RefreshLayout() {
    engine::GameObject* icon = _buttonKeyIcon.get();
    engine::GameObject* spacer = _buttonLabelSpacer.get();
    engine::ui::Label* label = _buttonLabel.get();
    engine::GameObject* sticker = _freeSticker.get();
    UI::Generic::Layout::Layout* layout = _buttonLayout.get();
    // All five parts are needed, so that the button is not left half switched between its free and
    // its priced look.
    if (!icon || !spacer || !label || !sticker || !layout) return;
    // Received: key icon and spacer on, the price as text, sticker off. Not received: icon and
    // spacer off, the open-box text, sticker on.
    const bool received = UserSave::hasUserRecievedFreeTokenMysteryBox();
    icon->SetActive(received);
    spacer->SetActive(received);
    label->SetText(received ? std::to_string(CurrentPrice()) : Localized("TOKEN_MYSTERY_BOX_OPEN_BOX"));
    sticker->SetActive(!received);
    layout->Align();
}

void TokenMysteryBoxPopup::OnPurchaseButtonClicked() {
    // A copy, because the callback holds the name by value and not the popup: it may run later,
    // and after ClosePopup it still needs the name for the event log.
    const std::string name = screenName;
    PurchaseHandler::Instance().PurchaseUpgrade(
        UpgradeType::tokenmysterybox,
        [name] {
            UIScreenController* controller = UIScreenController::Instance();
            if (!controller) return;
            controller->ignoreLastPopupClosed = true;
            controller->ClosePopup(name);
            // The reward goes in before the celebration popup is pushed, so it is there when that
            // popup opens.
            RewardManager::AddRewardToUnlock(Origin::TokenMysteryBox,
                                             Info::ObtainableItemSource::IngameCurrencyPurchase, std::nullopt,
                                             std::nullopt);
            controller->PushCelebrationPopup();
            Flurry::LogEventWithAParameter(kOpenedEvent, "ScreenName", name);
        },
        nullptr);
}

// ---- what the box holds

ENGINE_REMAP_REFERENCES(TokenMysteryBoxPrizesPopup, UIPopup)

bool TokenMysteryBoxPrizesPopup::ShouldShowTopBar() const {
    // The same rule as in PrizeListPopup, repeated because this class derives from UIPopup
    // directly; a null controller shows the bar.
    UIScreenController* controller = UIScreenController::Instance();
    return !(controller && controller->IsPopupInQueue(UIScreens::CELEBRATION_POPUP));
}

void TokenMysteryBoxPrizesPopup::Init() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _titleLabel.get()) {
        title->SetText(Localized("PRIZE_POPUP_TITLE"));
        title->SetColor(colors.midnight);
        title->SetFontSize(23);
    }
    if (engine::ui::Label* subtitle = _subTitleLabel.get()) {
        subtitle->SetText(Localized("TOKEN_MYSTERY_BOX_PRIZES_POPUP_SUBTITLE"));
        subtitle->SetColor(colors.peacock);
        subtitle->SetFontSize(17);
    }
    if (UI::Generic::Layout::Layout* layout = _subtitleLayout.get()) layout->Align();
    if (engine::ui::Label* description = _descriptionLabel.get()) {
        description->SetText(Localized("TOKEN_MYSTERY_BOX_DESCRIPTION"));
        Shadowed(*description, colors.pit, colors.turquoise);
    }
    SetGradient(_gradientBackground, colors.teal, colors.turquoise);
    for (auto& stripe : _stripes)
        if (engine::ui::Sprite* s = stripe.get()) s->SetColor(colors.stripeColor);
    if (engine::ui::Sprite* bottom = _bottomBackground.get()) bottom->SetColor(colors.push);
    // Drawn from Init since this popup has no Show of its own; it needs the texture and prefab
    // that BuildPrizes stored.
    SetupStarParticles();
}

void TokenMysteryBoxPrizesPopup::SetupStarParticles() {
    SetUpOnTransparentWhite(_rendered.setup, _starParticlesTexture, _starParticlesPrefab, "StarParticles");
}

// ---- templates

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Slow white stars drifting for as long as the popup shows.
engine::GameObject* StarParticles() {
    // Not placed under the popup's root: the object serves as a prefab that is drawn into the
    // texture.
    engine::GameObject* stars = engine::GameObject::CreateAsset("StarParticles");
    auto* particles = stars->AddComponent<engine::ParticleSystem>();
    particles->main.loop = true;
    particles->main.playOnAwake = true;
    // Keeps the stars moving while the game's time scale is 0.
    particles->main.useUnscaledTime = true;
    particles->main.startLifetime = engine::MinMaxCurve(1.5f, 3.0f);
    particles->main.startSpeed = engine::MinMaxCurve(0.5f, 2.0f);
    // The cap is above what the rate can reach: 8 stars a second living at most 3 seconds give
    // about 24 at once.
    particles->main.maxParticles = 40;
    particles->emission.rateOverTime = engine::MinMaxCurve(8.0f);
    return stars;
}

void CloseButton(engine::GameObject& root, UIPopup& popup) {
    uitemplate::CloseButtonPart(root, 30, 40, 6, {100.0f, 180.0f, 0.0f}, popup);
}

} // namespace

void TokenBoxPopups::BuildOffer(engine::GameObject& root) {
    auto* popup = root.AddComponent<TokenMysteryBoxPopup>();
    root.AddComponent<engine::ui::Panel>();
    popup->_bg = WidgetPart<Sprite>(root, "Background", 230, 400, 1);
    for (int i = 0; i < 3; ++i)
        popup->_stripes.push_back(WidgetPart<Sprite>(root, "Stripe" + std::to_string(i), 300, 20, 2,
                                                     {0.0f, 60.0f - 40.0f * static_cast<float>(i), 0.0f}));
    popup->_titleLabel = WidgetPart<Label>(root, "Title", 240, 28, 5, {0.0f, 160.0f, 0.0f});
    popup->_descriptionLabel = WidgetPart<Label>(root, "Description", 240, 60, 5, {0.0f, -80.0f, 0.0f});
    // The handler gets a plain Component and casts it down unchecked, so the popup passed to
    // ButtonPart must be a TokenMysteryBoxPopup.
    Sprite* button = uitemplate::ButtonPart(
        root, "OpenButton", 160, 40, 6, {0.0f, -150.0f, 0.0f}, *popup,
        [](engine::Component& c) { static_cast<TokenMysteryBoxPopup&>(c).OnPurchaseButtonClicked(); },
        "TokenMysteryBoxPopup.OnPurchaseButtonClicked");
    // Icon, spacer and label share this row so the layout can close the gap when the first two are
    // hidden. The sticker hangs on the button itself, outside the row, and is not moved by the
    // layout.
    engine::GameObject* row = Part(*button->gameObject(), "Contents");
    popup->_buttonLayout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    popup->_buttonKeyIcon = WidgetPart<Sprite>(*row, "KeyIcon", 24, 24, 7)->gameObject();
    popup->_buttonLabelSpacer = WidgetPart<engine::ui::Widget>(*row, "Spacer", 4, 4, 7)->gameObject();
    popup->_buttonLabel = WidgetPart<Label>(*row, "Label", 120, 24, 7);
    Sprite* sticker = WidgetPart<Sprite>(*button->gameObject(), "FreeSticker", 50, 24, 8, {70.0f, 20.0f, 0.0f});
    // The object is kept for switching and the sprite for its colour; the label below is a child,
    // so it hides along.
    popup->_freeSticker = sticker->gameObject();
    popup->_freeStickerSprite = sticker;
    popup->_freeStickerLabel = WidgetPart<Label>(*sticker->gameObject(), "Label", 46, 20, 9);
    popup->_tokenBoxTexture =
        WidgetPart<engine::ui::TextureWidget>(root, "BoxTexture", 160, 160, 4, {0.0f, 50.0f, 0.0f});
    popup->_tokenMysteryBoxPrefab = engine::GameObject::CreateAsset("TokenMysteryBoxModel");
    CloseButton(root, *popup);
}

void TokenBoxPopups::BuildPrizes(engine::GameObject& root) {
    auto* popup = root.AddComponent<TokenMysteryBoxPrizesPopup>();
    root.AddComponent<engine::ui::Panel>();
    popup->_gradientBackground = WidgetPart<Sprite>(root, "Background", 230, 400, 1);
    popup->_bottomBackground = WidgetPart<Sprite>(root, "Bottom", 300, 80, 2, {0.0f, -160.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        popup->_stripes.push_back(WidgetPart<Sprite>(root, "Stripe" + std::to_string(i), 300, 20, 2,
                                                     {0.0f, 60.0f - 40.0f * static_cast<float>(i), 0.0f}));
    popup->_titleLabel = WidgetPart<Label>(root, "Title", 240, 28, 5, {0.0f, 170.0f, 0.0f});
    // Only the subtitle gets a layout, kept in the popup so that Init can align it after setting
    // the text.
    engine::GameObject* subtitle = Part(root, "Subtitle", {0.0f, 140.0f, 0.0f});
    popup->_subtitleLayout = subtitle->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    popup->_subTitleLabel = WidgetPart<Label>(*subtitle, "Label", 240, 20, 5);
    popup->_descriptionLabel = WidgetPart<Label>(root, "Description", 240, 60, 5, {0.0f, -80.0f, 0.0f});
    popup->_starParticlesTexture =
        WidgetPart<engine::ui::TextureWidget>(root, "StarParticlesTexture", 230, 200, 3, {0.0f, 40.0f, 0.0f});
    popup->_starParticlesPrefab = StarParticles();
    CloseButton(root, *popup);
}
