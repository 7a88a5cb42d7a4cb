/*
 * Fills the free-stuff screen's big, small and link cells and handles their clicks. A video card
 * gives its offer to a FreeStuffVideoController, which works out the offer's state and calls back
 * into the card, where SetButtonState changes the look. StartVideo also writes the click action
 * into the caller's payload, and the card's button later runs it from there. The cards keep a
 * pointer to that payload, so it must outlive their use of it. Copying a card takes only the
 * template's parts: the video handler, the button state and the focus subscription start fresh.
 * Link cells work without a controller and go straight to the coin earner.
 */
#include "ui/rewards/freestuff/FreeStuffCells.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "progression/freecoins/PlayerEarnCoins.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/freestuff/FreeStuffScreen.h"
#include "ui/social/login/PromotionParts.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <type_traits>

namespace UI::Screens::FreeStuffScreenInternal {

namespace {

using Localization::Localized;

using rewards::SetActive;
using rewards::SetColor;
using rewards::SetColors;
using rewards::SetGradient;

bool HasNetwork() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

constexpr float kTvPauseSeconds = 0.5f;

// A new icon name, fitted into its frame at once.
void SetIcon(engine::ui::Sprite* icon, const std::string& name) {
    // A null icon is allowed, so callers pass their reference on unchecked.
    if (!icon) return;
    icon->SetSpriteName(name);
    if (auto* fit = icon->gameObject()->GetComponent<UI::Generic::FitSpriteToWidget>()) fit->FitNow();
}

} // namespace

// ---- the video controller

void FreeStuffVideoController::Report(bool always) {
    // An offer without isAvailable counts as unavailable, and one that is available but has no
    // isReady stays in loading. isReady is asked only once the offer is available.
    State next = State::Unavailable;
    if (_offer.isAvailable && _offer.isAvailable())
        next = _offer.isReady && _offer.isReady() ? State::Ready : State::Loading;
    // Callbacks run on a change of state only, unless the caller asks for a report in any case.
    if (!always && next == _state) return;
    // Stored before the callback runs, so code called from there already sees the new state.
    _state = next;
    const std::function<void()>& callback = next == State::Ready     ? _ready
                                            : next == State::Loading ? _loading
                                                                     : _unavailable;
    if (callback) callback();
}

void FreeStuffVideoController::OnClick() {
    // The state is worked out again at the click, so a video that has gone since the last report
    // is not played; the card's look changes with it.
    Report(false);
    if (_state == State::Ready && _offer.play) _offer.play();
}

// Afterwards the controller can still be asked for its state, but a change reaches nobody, since
// Report skips empty callbacks.
void FreeStuffVideoController::ClearCallbacks() {
    _ready = nullptr;
    _loading = nullptr;
    _unavailable = nullptr;
}

// ---- the cards

FreeStuffCard::FreeStuffCard(const FreeStuffCard& other)
    : engine::Behaviour(other), _backgroundSprite(other._backgroundSprite), _outlineSprite(other._outlineSprite),
      _glowSprite(other._glowSprite), _iconSprite(other._iconSprite), _titleLabel(other._titleLabel),
      _descriptionLabel(other._descriptionLabel), _buttonLabel(other._buttonLabel), _buttonLayout(other._buttonLayout),
      _tvIconWidget(other._tvIconWidget), _loadingSpinner(other._loadingSpinner),
      _noConnectionSprite(other._noConnectionSprite), _buttonOverlayOff(other._buttonOverlayOff) {}

// The cards are copied as the big and the small one, which check that they copy.
static_assert(std::is_copy_constructible_v<FreeStuffContainerSmall>,
              "the small card is copied with its template's values");

ENGINE_REMAP_BASE_REFERENCES(FreeStuffCard, engine::Behaviour)

void FreeStuffCard::Colors(const engine::Color32 (&c)[9]) {
    // The nine colors go by position: 0 and 1 background, 2 and 3 outline, 4 glow, 5 and 6 title
    // and its shadow, 7 and 8 description and its shadow. Both Setup paths must list them in this
    // order.
    SetGradient(_backgroundSprite, c[0], c[1]);
    SetGradient(_outlineSprite, c[2], c[3]);
    SetColor(_glowSprite, c[4]);
    SetColors(_titleLabel, c[5], c[6]);
    SetColors(_descriptionLabel, c[7], c[8]);
}

// Replaces any earlier handler and overwrites clickAction, which is why the payloads are passed as
// non-const references.
void FreeStuffCard::StartVideo(const VideoOffer& offer, std::function<void()>& clickAction) {
    _videoHandler =
        std::make_unique<FreeStuffVideoController>(offer, refparts::WhileAlive<&FreeStuffCard::SetActiveState>(*this),
                                                   refparts::WhileAlive<&FreeStuffCard::SetLoadingState>(*this),
                                                   refparts::WhileAlive<&FreeStuffCard::SetInactiveState>(*this));
    // The click action may outlive the card, while the raw handler pointer is good only as long as
    // the card that owns it. The reference is therefore tested before the handler is used.
    engine::Ref<FreeStuffCard> self(this);
    FreeStuffVideoController* handler = _videoHandler.get();
    clickAction = [self, handler] {
        if (self.get()) handler->OnClick();
    };
    _videoHandler->Init();
}

// Does nothing when the state stays the same, so a text set directly on the button label remains
// until the state really changes.
void FreeStuffCard::SetButtonState(ButtonState state) {
    if (state == _buttonState) return;
    _buttonState = state;
    const bool ready = state == ButtonState::VideoReady;
    if (UIButtonOverlayOff* overlay = _buttonOverlayOff.get()) {
        if (ready)
            overlay->GoToNormalState();
        else
            overlay->GoToNotAvailableState();
    }
    SetActive(_loadingSpinner, state == ButtonState::Loading);
    SetActive(_noConnectionSprite, state == ButtonState::NoVideo);
    // The TV icon needs both a ready video and a card kind that shows one.
    SetActive(_tvIconWidget, ready && showsTvWhenReady());
    // Each card kind decides here about its own social icon; the big card shows it for the login
    // only.
    ApplySocialIcon(ready);
    if (engine::ui::Label* label = _buttonLabel.get()) {
        if (state == ButtonState::Loading)
            label->SetText(Localized(loadingText()));
        else if (state == ButtonState::NoVideo)
            label->SetText(Localized(HasNetwork() ? noVideoText() : "FREE_STUFF_NO_CONNECTION"));
        else
            label->SetText(Localized(readyText()));
    }
    // Tells the screen through a shared flag that a TV icon may have appeared.
    if (ready) FreeStuffScreen::updateTvIcons = true;
    AlignText();
}

// Holds the TV for half a second from now; Update lifts the pause. Called at 12.0, it ends with
// the first Update at 12.5 or later, and another call meanwhile moves the end back. Cards without
// a ready video ignore it.
void FreeStuffCard::RefreshVideoLogo() {
    if (_buttonState != ButtonState::VideoReady) return;
    tvPaused = true;
    _tvResumeAt = engine::Time::time() + kTvPauseSeconds;
}

void FreeStuffCard::AlignText() {
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align(false);
}

void FreeStuffCard::Update() {
    // Polling each frame is how a card notices that its offer has changed without a click.
    if (_videoHandler) _videoHandler->Poll();
    if (tvPaused && engine::Time::time() >= _tvResumeAt) tvPaused = false;
}

void FreeStuffCard::OnDestroy() {
    // The callbacks are dropped first, so that the handler can't change the look of a card being
    // destroyed.
    if (_videoHandler) _videoHandler->ClearCallbacks();
    _onGainFocus.reset();
}

// ---- the big card

ENGINE_REMAP_REFERENCES(FreeStuffContainerBig, FreeStuffCard)

void FreeStuffContainerBig::OnEnable() {
    // A card enabled before Setup has no payload yet; SetupContainer then starts the stars itself.
    if (_shown.payload) SetupStars();
}

void FreeStuffContainerBig::OnDisable() {
    // Clearing both flags ends the star loop and lets SetupStars start a new one at the next
    // enabling.
    _shown.runAnimations = false;
    _shown.starsRunning = false;
}

void FreeStuffContainerBig::SetupStars() {
    // Stars belong to the login card alone.
    if (!_shown.payload || _shown.payload->containerType != BigShopContainerType::FacebookLogin) return;
    if (_starPosition.empty() || _shown.starsRunning) return;
    // Set even when the card is inactive; the routine itself then waits for OnEnable, which comes
    // back here.
    _shown.runAnimations = true;
    if (!gameObject()->activeInHierarchy()) return;
    // Set before the routine starts, so that a second call can't start another one over the same
    // stars.
    _shown.starsRunning = true;
    StartCoroutine(ActivateStars());
}

engine::Routine FreeStuffContainerBig::ActivateStars() {
    // Made on the first run of the cell's life; later runs reuse them.
    if (_shown.stars.empty()) PromotionParts::PlaceStars(_starPosition, _glintStarPrefab, _shown.stars);
    co_yield engine::WaitForSeconds{STARS_FIRST_WAIT_SECONDS};
    // The flag is read once per round, so a round that has begun plays through to its last star.
    // With three stars a round takes three countdowns and one pause.
    while (_shown.runAnimations) {
        for (const engine::Ref<engine::GameObject>& star : _shown.stars) {
            PromotionParts::PlayStar(star);
            co_yield engine::WaitForSeconds{_starCountDown};
        }
        co_yield engine::WaitForSeconds{_starAnimationPause};
    }
    _shown.starsRunning = false;
}

void FreeStuffContainerBig::Setup(BigFreeStuffContainerPayload& payload) {
    // Must come first: SetupContainer and SetupStars read the payload through this pointer.
    _shown.payload = &payload;
    // The plain look is laid down before a video starts, so that the state the controller reports
    // has the last word on the button's text and icons.
    SetupContainer();
    engine::Ref<FreeStuffContainerBig> self(this);
    switch (payload.containerType) {
    case BigShopContainerType::FreeCoins:
        // Only free-coins cards enter the screen's list of big TV icons, and they do so even
        // without an ad payload.
        FreeStuffScreen::tvIconsBig.push_back(self);
        if (payload.adPayload) StartVideo(*payload.adPayload, payload.clickAction);
        break;
    case BigShopContainerType::FacebookLogin:
        // Ready until a login runs; the login flow shows the connecting look.
        SetActiveState();
        break;
    case BigShopContainerType::FacebookGift:
    case BigShopContainerType::CoinOffers:
        break;
    }
    // The row is aligned again when the screen regains focus. The callback is tied to the card's
    // life, and OnDestroy drops the subscription.
    _onGainFocus =
        FreeStuffScreen::onGainFocus.Subscribe(refparts::WhileAlive<&FreeStuffContainerBig::AlignText>(*this));
}

void FreeStuffContainerBig::SetupContainer() {
    const BigFreeStuffContainerPayload& p = *_shown.payload;
    Colors({p.bgGradientTopColor, p.bgGradientBottomColor, p.outlineGradientTopColor, p.outlineGradientBottomColor,
            p.glowColor, p.titleTextColor, p.titleTextShadow, p.descriptionTextColor, p.descriptionTextShadow});
    const bool login = p.containerType == BigShopContainerType::FacebookLogin;
    if (engine::ui::Label* title = _titleLabel.get()) title->SetText(Localized(p.headerString));
    // The login text has a place for the coin reward, which is filled in after localizing; the
    // other descriptions are used as localized.
    if (engine::ui::Label* description = _descriptionLabel.get())
        description->SetText(login ? LocalizedFormat::Format(Localized(p.descriptionString),
                                                             FacebookRewardsInfo::facebookRewardPack().at(
                                                                 FacebookRewardsInfo::FacebookRewardType::Coins))
                                   : Localized(p.descriptionString));
    if (engine::ui::Label* button = _buttonLabel.get()) button->SetText(Localized(p.buttonString));
    // The login card shows its character, Facebook icon and coins in place of the plain icon.
    if (engine::ui::Sprite* icon = _iconSprite.get()) icon->gameObject()->SetActive(!login);
    SetActive(_logoCharacterTexture, login);
    if (!p.iconSpriteName.empty()) {
        // The frame gets its height before the icon is set, because SetIcon fits the sprite to the
        // frame at once.
        if (engine::ui::Widget* widget = _iconWidget.get())
            widget->SetHeight(p.useBigIconSize ? ICON_WIDGET_SIZE_BIG : ICON_WIDGET_SIZE_SMALL);
        SetIcon(_iconSprite.get(), p.iconSpriteName);
    }
    SetActive(_facebookIcon, login);
    SetActive(_coinSprites, login);
    SetActive(_tvIconWidget, p.containerType == BigShopContainerType::FreeCoins);
    AlignText();
    SetupStars();
}

void FreeStuffContainerBig::ApplySocialIcon(bool ready) {
    // Hides the Facebook icon while the login is not ready. For other card types, or before Setup,
    // it stays hidden whatever the state.
    SetActive(_facebookIcon,
              ready && _shown.payload && _shown.payload->containerType == BigShopContainerType::FacebookLogin);
}

void FreeStuffContainerBig::OnButtonClick() {
    if (_shown.payload && _shown.payload->clickAction) _shown.payload->clickAction();
}

// ---- the small card

void FreeStuffContainerSmall::Setup(SmallFreeStuffContainerPayload& payload) {
    _payload = &payload;
    const SmallFreeStuffContainerPayload& p = payload;
    Colors({p.bgGradientTopColor, p.bgGradientBottomColor, p.outlineGradientTopColor, p.outlineGradientBottomColor,
            p.glowColor, p.titleTextColor, p.titleTextShadow, p.descriptionTextColor, p.descriptionTextShadow});
    SetIcon(_iconSprite.get(), p.iconSpriteName);
    if (engine::ui::Label* title = _titleLabel.get()) title->SetText(Localized(p.headerString));
    // The description is shown as given, already in its final wording, while the header and button
    // strings are keys to localize.
    if (engine::ui::Label* description = _descriptionLabel.get()) description->SetText(p.descriptionString);
    if (engine::ui::Label* button = _buttonLabel.get()) button->SetText(Localized(p.buttonString));
    AlignText();
    engine::Ref<FreeStuffContainerSmall> self(this);
    // Every small card joins the list, with or without a video.
    FreeStuffScreen::tvIconsSmall.push_back(self);
    // Comes after the texts are set, since the reported state may replace the button text. Without
    // an ad payload the payload's own click action stays in place.
    if (payload.adPayload) StartVideo(*payload.adPayload, payload.clickAction);
    _onGainFocus =
        FreeStuffScreen::onGainFocus.Subscribe(refparts::WhileAlive<&FreeStuffContainerSmall::AlignText>(*this));
}

void FreeStuffContainerSmall::OnButtonClick() {
    if (_payload && _payload->clickAction) _payload->clickAction();
}

// ---- the link cell

ENGINE_REMAP_REFERENCES(FreeStuffSocialContainer, engine::Behaviour)

void FreeStuffSocialContainer::Init(const Profile& profile) {
    using Id = EarnCoinsData::Id;
    // Kept as a copy, because OnClick triggers this profile and reads its coin amount again.
    _earnCurrencyProfile = profile;
    const UI::ColorData& colors = UI::ColorData::instance();
    SetGradient(_backgroundSprite, colors.tuna, colors.pigeon);
    SetGradient(_outlineSprite, ColorFromRgba(0x4782A2FF), ColorFromRgba(0x66A1C1FF));
    SetColor(_glowSprite, colors.pigeon);
    SetColors(_titleLabel, ColorFromRgba(0x004E7AFF), ColorFromRgba(0xFFFFFFFF));
    const Id id = profile.id;
    if (engine::ui::Sprite* icon = _iconSprite.get()) {
        if (id == Id::FacebookTessal || id == Id::FacebookVarnok) icon->SetSpriteName(FACEBOOK_LOGO_NAME);
        if (id == Id::TwitterTessal || id == Id::TwitterVarnok) icon->SetSpriteName(TWITTER_LOGO_NAME);
        if (id == Id::YoutubeTessal || id == Id::YoutubeVarnok) icon->SetSpriteName(YOUTUBE_LOGO_NAME);
        if (id == Id::CustomLink) icon->SetSpriteName(CUSTOM_LINK_LOGO_NAME);
    }
    engine::ui::Sprite* logo = _logoSprite.get();
    engine::ui::Label* title = _titleLabel.get();
    const bool tessal = id == Id::FacebookTessal || id == Id::TwitterTessal || id == Id::YoutubeTessal;
    const bool varnok = id == Id::FacebookVarnok || id == Id::TwitterVarnok || id == Id::YoutubeVarnok;
    // A link to a social account shows a logo and hides the title, and a custom link does the
    // reverse. Any other id leaves both as the template has them.
    if (tessal || varnok) {
        if (logo) {
            logo->gameObject()->SetActive(true);
            logo->SetSpriteName(tessal ? TESSAL_LOGO_NAME : VARNOK_LOGO_NAME);
        }
        if (title) title->gameObject()->SetActive(false);
    } else if (id == Id::CustomLink) {
        if (logo) logo->gameObject()->SetActive(false);
        if (title) {
            title->gameObject()->SetActive(true);
            title->SetText(profile.title);
        }
    }
    // One threshold decides the whole button: from 1 coin up it shows the amount with its coin
    // parts, at 0 or below it hides them and turns to the profile's button text.
    const bool paysCoins = profile.defaultAmountOfCoins >= 1;
    for (auto* sprite : {_buttonCoinSprite.get(), _logoPouchSprite.get()})
        if (sprite) sprite->gameObject()->SetActive(paysCoins);
    for (auto* label : {_buttonGetLabel.get(), _buttonLabel.get()})
        if (label) label->gameObject()->SetActive(paysCoins);
    if (UI::Generic::Layout::Layout* coins = _buttonLayoutCoins.get()) coins->gameObject()->SetActive(paysCoins);
    engine::ui::Label* noPrice = _noPriceLabel.get();
    if (paysCoins) {
        if (noPrice) noPrice->gameObject()->SetActive(false);
        if (engine::ui::Label* get = _buttonGetLabel.get()) get->SetText(Localized("COIN_BUTTON_EARNER_GET"));
        if (engine::ui::Label* amount = _buttonLabel.get())
            amount->SetText(std::to_string(profile.defaultAmountOfCoins));
        // The inner coin row is aligned once its labels are set, and the layout of the whole
        // button follows at the end.
        if (UI::Generic::Layout::Layout* coins = _buttonLayoutCoins.get()) coins->Align();
    } else if (profile.buttonString.empty()) {
        if (noPrice) noPrice->gameObject()->SetActive(false);
        // With neither coins nor a text the button has nothing to say, so the label is hidden and
        // the profile's id is logged.
        SDebug::LogError(std::string("ButtonLabel is not set for: ") + boost::describe::enum_to_string(id, "?"));
    } else if (noPrice) {
        noPrice->gameObject()->SetActive(true);
        noPrice->SetText(profile.buttonString);
    }
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align();
}

void FreeStuffSocialContainer::OnClick() {
    PlayerEarnCoins::Trigger(_earnCurrencyProfile);
    // Asks the screen for an update after every click, whether or not the link pays.
    FreeStuffScreen::updateScreen = true;
    // Same limit as in Init: a link that pays nothing announces nothing.
    if (_earnCurrencyProfile.defaultAmountOfCoins < 1) return;
    if (UIScreenController* controller = UIScreenController::Instance()) {
        SlideIn slideIn;
        slideIn.type = SlideInType::OfferWall;
        // The slide-in takes the amount as text, so 250 coins are passed as "250".
        slideIn.stringValue = std::to_string(_earnCurrencyProfile.defaultAmountOfCoins);
        controller->QueueSlideIn(std::move(slideIn));
    }
}

} // namespace UI::Screens::FreeStuffScreenInternal
