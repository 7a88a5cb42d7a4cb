/*
 * Fills the slide-in banners from a request and starts their movement. A banner's SetupSlideIn
 * usually activates it, writes its lines and sprites and ends in Show, which aligns the layouts
 * and slides it in; the social-login banner does those last steps itself to pass on a callback.
 * Cloud-save banners all go through ShowState, which runs a general step, a step for the state and
 * the accent's visibility in that order. Some set-ups read values prepared in Awake, so Awake must
 * have run first. Fields a request does not write keep what they showed before.
 */
#include "ui/framework/slideins/SlideInBanners.h"

#include "backend/auth/Auth.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf8.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/Localized.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/widgets/labels/LocalizedLabel.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace {

using State = CloudSaveStatus::State;
using Tessal::Common::Extensions::MiscExtensions;

using Localization::Localized;

// Lines a banner writes mid-run keep their room from its set-up.
void ReserveLineRoom(std::initializer_list<const engine::Ref<engine::ui::Label>*> lines) {
    // The list holds addresses of the banner's own references, so no reference is copied. A
    // reference without a label is skipped.
    for (const engine::Ref<engine::ui::Label>* line : lines)
        if (engine::ui::Label* label = line->get()) label->ReserveRoom(UISlideInLines::kLineRoom);
}

// For text that comes straight from a localization key. SetText below takes finished text instead,
// and formatted lines also hand it the key they were built from.
void SetKey(const engine::Ref<engine::ui::Label>& label, std::string_view key) {
    if (engine::ui::Label* l = label.get()) UI::Helpers::SetLocalizedText(*l, key);
}

void SetText(const engine::Ref<engine::ui::Label>& label, std::string_view text, std::string_view key = {}) {
    if (engine::ui::Label* l = label.get()) l->SetText(text, key);
}

// The sprite, fitted to its container when it has a fitting component.
void SetSprite(const engine::Ref<engine::ui::Sprite>& sprite, std::string_view name) {
    engine::ui::Sprite* s = sprite.get();
    if (!s) return;
    // The name is set before the fit, so that the fit is worked out for the new sprite and not for
    // the one it replaces.
    s->SetSpriteName(name);
    if (auto* fit = s->GetComponent<UI::Generic::FitSpriteToWidget>()) fit->FitNow();
}

using refparts::SetActive;

// UTF-8 characters, each as its bytes (a byte of no character stands alone).
std::vector<std::string_view> Utf8Characters(std::string_view text) {
    // The views point into the caller's text, which must outlive them. Decode moves i past one
    // character, and the bytes it passed become the entry: "Zoë" is four bytes in UTF-8 but gives
    // three entries, the last two bytes long.
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        engine::Utf8::Decode(text, i);
        out.push_back(text.substr(start, i - start));
    }
    return out;
}

} // namespace

// ---- two lines

void UISlideInLines::Awake() {
    UISlideIn::Awake();
    ReserveLineRoom({&_firstLine, &_secondLine});
}

ENGINE_REMAP_REFERENCES(UISlideInLines, UISlideIn)

void UISlideInLines::SetFirstKey(std::string_view key) const {
    SetKey(_firstLine, key);
}
void UISlideInLines::SetFirstText(std::string_view text) const {
    SetText(_firstLine, text);
}
void UISlideInLines::SetSecondKey(std::string_view key) const {
    SetKey(_secondLine, key);
}
void UISlideInLines::SetSecondText(std::string_view text) const {
    SetText(_secondLine, text);
}

void UISlideInLines::AlignLayouts() const {
    // Layout references that are not set are skipped, so a banner may have fewer layouts or none.
    for (const auto& layout : _layouts)
        if (UI::Generic::Layout::Layout* l = layout.get()) l->Align();
}

// Call it last, once texts and sprites are in place, since the layouts are aligned around what
// they hold at that moment.
void UISlideInLines::Show() {
    Activate();
    AlignLayouts();
    // Inside a banner, SlideIn is the inherited method that starts the movement, which is why the
    // request type is written ::SlideIn in these classes. Null means no callback.
    SlideIn(nullptr);
}

// ---- the kinds

void UISlideInZurEraTimer::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstKey("ZURERA_TITLE");
    // Singular and plural have separate keys, so 5 takes the minutes key and 1 the minute key.
    // Zero or a negative value falls through to the line that names no number.
    if (slideIn.value > 1) {
        constexpr std::string_view key = "SLIDE_IN_ZURERA_MINUTES_LEFT";
        SetText(_secondLine, LocalizedFormat::Format(Localized(key), slideIn.value), key);
    } else if (slideIn.value == 1) {
        constexpr std::string_view key = "SLIDE_IN_ZURERA_MINUTE_LEFT";
        SetText(_secondLine, LocalizedFormat::Format(Localized(key), 1), key);
    } else {
        SetSecondKey("SLIDE_IN_ZURERA_ENDING_SOON");
    }
    Show();
}

void UISlideInMissionHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstText(slideIn.stringValue);
    SetSecondKey("SLIDE_IN_MISSION_LINE_2");
    Show();
}

void UISlideInMissionSetHelper::Awake() {
    UISlideInLines::Awake();
    // Read once here, so a later change of the story count is not noticed. With 10 story sets the
    // limit is 11: since the test in SetupSlideIn is "greater than", 11 completed sets still show
    // the multiplier and 12 show the super box.
    _superBoxAfterCompletedSets = MissionsManager::Instance().missionSetStoryCount() + 1;
    // A set completed mid-run writes its reward line or coin amount in a run's frame.
    ReserveLineRoom({&_rewardLine, &_coinAmount});
}

ENGINE_REMAP_REFERENCES(UISlideInMissionSetHelper, UISlideInLines)

void UISlideInMissionSetHelper::ShowOnly(bool box, bool reward, bool coins) const {
    // All three parts are written each time, so whatever an earlier request left visible is
    // switched off. Each caller passes exactly one true.
    SetActive(_boxSprite, box);
    SetActive(_rewardLine, reward);
    SetActive(_coinRow, coins);
}

void UISlideInMissionSetHelper::NewCoinAmount(int32_t coinAmount) {
    NewCoinAmount(std::to_string(coinAmount));
}

// Writes the label only. It neither shows the coin row nor starts the banner; SetupSlideIn does
// both.
void UISlideInMissionSetHelper::NewCoinAmount(std::string coinAmount) {
    SetText(_coinAmount, std::move(coinAmount));
}

void UISlideInMissionSetHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    switch (slideIn.type) {
    case SlideInType::LettersCompleteMysteryBox:
        SetFirstKey("DAILY_CHALLENGE_COMPLETE");
        ShowOnly(true, false, false);
        SetSprite(_boxSprite,
                  slideIn.mysteryBoxType == MysteryBox::Type::Super ? kSuperMysteryBoxSprite : kMysteryBoxSprite);
        break;
    case SlideInType::LettersCompleteCoins:
        SetFirstKey("DAILY_CHALLENGE_COMPLETE");
        // Only shows the row; the number in it is whatever NewCoinAmount last wrote.
        ShowOnly(false, false, true);
        break;
    // Any kind other than the two letter rewards is treated as a completed mission set.
    default:
        SetFirstKey("MISSION_SET_COMPLETE");
        // The count is read from the save when the banner is set up, not when the request was
        // queued.
        if (PlayerSave::missionSetCompletedCount() > _superBoxAfterCompletedSets) {
            ShowOnly(true, false, false);
            SetSprite(_boxSprite, kSuperMysteryBoxSprite);
        } else {
            ShowOnly(false, true, false);
            // A multiplier of 12 reads "x12".
            SetText(_rewardLine, "x" + std::to_string(ScoreMultiplierInfo::rawMultiplier()));
        }
        break;
    }
    Show();
}

void UISlideInLettersHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    (void)slideIn;
    Activate();
    // Writes again the key the label already carries. The key is copied into a string first,
    // because the view may point into the very label that is about to be rewritten.
    if (const engine::ui::Label* line = _firstLine.get()) SetFirstKey(std::string(line->key()));
    Show();
}

void UISlideInUnlock::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstKey("SLIDE_IN_UNLOCKED");
    SetSecondText(slideIn.stringValue);
    Show();
}

void UISlideInErrorMessage::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    // The text arrives finished and is shown without a key; the second line is left alone.
    SetFirstText(slideIn.stringValue);
    Show();
}

void UISlideInItemHunt::SetupSlideIn(const ::SlideIn& slideIn) {
    (void)slideIn;
    Activate();
    SetFirstKey("WEEKLY_HUNT_SLIDEIN");
    Show();
}

ENGINE_REMAP_REFERENCES(UISlideInOfferPayoutHelper, UISlideInLines)

void UISlideInOfferPayoutHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstKey(slideIn.purchase ? "SLIDE_IN_PAYOUT_PURCHASE" : "SLIDE_IN_PAYOUT_RECEIVED");
    SetSecondText(slideIn.stringValue);
    // Both branches are turned into views so that the conditional has one type and copies no
    // string. The request outlives the call, so the view stays valid.
    SetSprite(_icon, slideIn.iconName.empty() ? std::string_view(kDefaultIcon) : std::string_view(slideIn.iconName));
    const engine::Color shadow = UI::ColorData::instance().shadow;
    // Both lines take the palette's shadow as effect colour on each set-up; a missing label is
    // passed over.
    for (const auto* line : {&_firstLine, &_secondLine})
        if (engine::ui::Label* label = line->get()) label->SetEffectColor(shadow);
    Show();
}

ENGINE_REMAP_REFERENCES(UISlideInVideoPayoutHelper, UISlideInLines)

void UISlideInVideoPayoutHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstKey("SLIDE_IN_PAYOUT_RECEIVED");
    SetSecondText(std::to_string(slideIn.value));
    // Without a consumable the sprite keeps its earlier picture, while the count above is still
    // written.
    if (slideIn.consumableReward) SetSprite(_reward, slideIn.consumableReward->spriteName());
    Show();
}

void UISlideInBrag::SetupSlideIn(const ::SlideIn& slideIn) {
    (void)slideIn;
    Activate();
    SetFirstKey("SLIDE_IN_BRAG");
    Show();
}

ENGINE_REMAP_REFERENCES(UISlideInAwards, UISlideInLines)

void UISlideInAwards::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    switch (slideIn.awardTierType) {
    case AwardTierType::Bronze:
        SetSprite(_icon, "icon_bronze_can");
        // The star belongs to diamond alone. The other tiers switch it off explicitly, so it
        // cannot linger from an earlier diamond award.
        SetActive(_star, false);
        break;
    case AwardTierType::Silver:
        SetSprite(_icon, "icon_silver_can");
        SetActive(_star, false);
        break;
    case AwardTierType::Gold:
        SetSprite(_icon, "icon_gold_can");
        SetActive(_star, false);
        break;
    case AwardTierType::Diamond:
        SetSprite(_icon, "icon_diamond_can");
        SetActive(_star, true);
        break;
    // Without a tier the icon and star stay as they were, and the text is still shown.
    case AwardTierType::None:
        break;
    }
    SetFirstText(slideIn.stringValue);
    Show();
}

ENGINE_REMAP_REFERENCES(UISlideInFacebook, UISlideInLines)

void UISlideInFacebook::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    // Only a failed login counts as offline; logging out shows the online icon with its own text.
    const bool online = slideIn.facebookState != FacebookSlideInState::ConnectFailed;
    SetActive(_onlineIcon, online);
    SetActive(_offlineIcon, !online);
    switch (slideIn.facebookState) {
    case FacebookSlideInState::ConnectFailed:
        SetFirstKey("FACEBOOK_OFFLINE_SLIDEIN");
        break;
    case FacebookSlideInState::ConnectSucceeded:
        SetFirstKey("FACEBOOK_ONLINE_SLIDEIN");
        break;
    case FacebookSlideInState::LoggedOut:
        SetFirstKey("FACEBOOK_LOGOUT_SLIDEIN");
        break;
    }
    // Show would start the movement without a callback, so its last two steps are done here with
    // the request's callback. Alignment still comes after the text.
    AlignLayouts();
    SlideIn(slideIn.onDidShowCallback);
}

// ---- the event word

void UISlideInCharacterEventHelper::Awake() {
    UISlideInLines::Awake();
    // The colours are turned into text tags once, here, and ColourWord puts them in front of
    // characters. Before Awake has run the tags hold no colours.
    _highlightTag = MiscExtensions::ToUIHex(engine::Color32{238, 204, 50, 255});
    _otherTag = MiscExtensions::ToUIHex(engine::Color32{255, 255, 255, 255});
    _shadowTag = MiscExtensions::ToUIHex(engine::Color32{75, 75, 75, 255});
}

// Spaces the word out and puts a colour tag before each character that is not filtered.
// `collected` is the zero-based position of the newest letter, not counting filtered characters.
// If "-" is filtered, "A-BC" with 1 starts with a limit of 2: A is highlighted, "-" raises the
// limit to 3, B at index 2 is highlighted, and C at index 3 is not.
std::string UISlideInCharacterEventHelper::ColourWord(std::string_view name, int32_t collected,
                                                      std::string_view highlightTag, std::string_view otherTag) {
    const std::vector<std::string_view> characters = Utf8Characters(name);
    int32_t highlighted = collected + 1;
    std::string out;
    for (size_t i = 0; i < characters.size(); ++i) {
        const std::string_view character = characters[i];
        if (FILTERED_CHARACTERS.find(character) != std::string_view::npos) {
            // A filtered character takes up an index without being a letter, so the limit moves up
            // by one. It gets no tag of its own.
            ++highlighted;
        } else {
            out += static_cast<int32_t>(i) < highlighted ? highlightTag : otherTag;
        }
        out += character;
        // No space follows the last character, which would make the line wider than the word.
        if (i + 1 < characters.size()) out += ' ';
    }
    return out;
}

void UISlideInCharacterEventHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    if (!slideIn.stringValue.empty()) {
        SetFirstText(ColourWord(slideIn.stringValue, slideIn.value, _highlightTag, _otherTag));
        // The second line is built from the same word with one tag for both cases, so it has the
        // same characters and spacing as the first and differs only in colour.
        SetSecondText(ColourWord(slideIn.stringValue, slideIn.value, _shadowTag, _shadowTag));
    }
    Show();
}

void UISlideInCharacterEventRewardHelper::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    std::string spaced;
    for (const std::string_view character : Utf8Characters(slideIn.stringValue)) {
        // The space goes before each character but the first, so "CAT" becomes "C A T" with
        // nothing trailing.
        if (!spaced.empty()) spaced += ' ';
        spaced += character;
    }
    constexpr std::string_view key = "SLIDE_IN_CHARACTER_EVENT_COMPLETE";
    SetText(_firstLine, LocalizedFormat::Format(Localized(key), spaced), key);
    Show();
}

void UISlideInAdsRemoved::SetupSlideIn(const ::SlideIn& slideIn) {
    (void)slideIn;
    Activate();
    SetFirstKey("SLIDE_IN_ADS_REMOVED_FIRST_LINE");
    SetSecondKey("SLIDE_IN_ADS_REMOVED_SECOND_LINE");
    Show();
}

void UISlideInGift::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstKey("SLIDE_IN_GIFT_TITLE");
    SetSecondText(slideIn.stringValue);
    Show();
}

ENGINE_REMAP_REFERENCES(UiSlideInFirstPurchaseBonus, UISlideInLines)

void UiSlideInFirstPurchaseBonus::SetupSlideIn(const ::SlideIn& slideIn) {
    (void)slideIn;
    Activate();
    SetFirstKey("FIRST_PURCHASE_SLIDE_IN_TITLE");
    SetSecondKey("FIRST_PURCHASE_SLIDE_IN_SUB_TITLE");
    // The preview is optional, as is its set-up component. It is prepared before Show so that its
    // content is there when the banner moves.
    if (engine::GameObject* preview = _preview.get())
        if (IPreviewSetup* setup = preview->GetComponent<IPreviewSetup>()) setup->Setup();
    Show();
}

void UISlideInText::SetupSlideIn(const ::SlideIn& slideIn) {
    Activate();
    SetFirstText(slideIn.stringValue);
    Show();
}

// ---- cloud save

ENGINE_REMAP_REFERENCES(UISlideInCloudSave, UISlideInLines)

std::string UISlideInCloudSave::UserName() {
    // An empty display name is replaced by a localized generic one, so the greeting never lacks a
    // name.
    std::string name = Tessal::Common::Backend::Authentication::Auth::displayName();
    return name.empty() ? Localized("PLAYER_GENERIC_NAME") : name;
}

void UISlideInCloudSave::SetIcon(std::string_view sprite) const {
    SetSprite(_icon, sprite);
}

void UISlideInCloudSave::SetAccent(std::string_view sprite) const {
    SetSprite(_accentIcon, sprite);
}

void UISlideInCloudSave::ShowAccentFor(CloudSaveState state) const {
    // For Error and Conflict, SetupSpecific sets no accent sprite; hiding the accent keeps the one
    // from an earlier state off the banner.
    const bool shown = state == State::Inactive || state == State::OptedOut || state == State::Active;
    if (engine::ui::Sprite* accent = _accentIcon.get()) accent->gameObject()->SetActive(shown);
}

// The first line is white in both cloud-save banners, so only the second line's colour is a
// parameter. Colours are written at each set-up.
void UISlideInCloudSave::ColourLines(engine::Color secondLine) const {
    const UI::ColorData& palette = UI::ColorData::instance();
    if (engine::ui::Label* top = _firstLine.get()) {
        top->SetColor(palette.white);
        top->SetEffectColor(palette.midnight);
    }
    if (engine::ui::Label* bottom = _secondLine.get()) {
        bottom->SetColor(secondLine);
        bottom->SetEffectColor(palette.midnight);
    }
}

void UISlideInCloudSave::SetupBasic() {
    ColourLines(UI::ColorData::instance().sun);
}

void UISlideInCloudSave::SetupSpecific(CloudSaveState state) {
    switch (state) {
    case State::Inactive:
    case State::OptedOut:
        SetFirstKey("CLOUDSAVE_SLIDEIN_DISCONNECT_TOP");
        SetSecondKey("CLOUDSAVE_SLIDEIN_DISCONNECT_BOTTOM");
        SetIcon("ic_cloud");
        SetAccent("ic_x_red");
        break;
    // The braces give `key` its own scope; without them the later case labels would jump past its
    // initialization and not compile.
    case State::Active: {
        SetFirstKey("CLOUDSAVE_SLIDEIN_WELCOMEBACK_TOP");
        constexpr std::string_view key = "CLOUDSAVE_USERNAME";
        // The exclamation mark is added after formatting and is not part of the translated text.
        SetText(_secondLine, LocalizedFormat::Format(Localized(key), UserName()) + "!", key);
        SetIcon("ic_cloud");
        SetAccent("ic_check");
        break;
    }
    case State::Error:
        SetFirstKey("CLOUDSAVE_SLIDEIN_CONNECTIONERROR_TOP");
        SetSecondKey("CLOUDSAVE_SLIDEIN_CONNECTIONERROR_BOTTOM");
        SetIcon("ic_brdrcmb_error");
        break;
    // Shares its second line with Error; only the first line and the icon differ.
    case State::Conflict:
        SetFirstKey("CLOUDSAVE_STATUS_CONFLICT_INFO");
        SetSecondKey("CLOUDSAVE_SLIDEIN_CONNECTIONERROR_BOTTOM");
        SetIcon("ic_brdrcmb_conflict");
        break;
    }
}

// The order matters: the general step goes first so that the step for the state can build on it,
// and the layouts are aligned in Show after every text is written.
void UISlideInCloudSave::ShowState(CloudSaveState state) {
    Activate();
    SetupBasic();
    SetupSpecific(state);
    ShowAccentFor(state);
    Show();
}

void UISlideInCloudSave::SetupSlideIn(const ::SlideIn& slideIn) {
    // Stored before ShowState, because the message banner takes its second line from the stored
    // request.
    _payload = slideIn;
    ShowState(slideIn.cloudSaveState);
}

// This and the three methods after it show a fixed state without a request, and leave the stored
// one unchanged.
void UISlideInCloudSave::SetupOk() {
    ShowState(State::Active);
}
void UISlideInCloudSave::SetupError() {
    ShowState(State::Error);
}
void UISlideInCloudSave::SetupConflict() {
    ShowState(State::Conflict);
}
void UISlideInCloudSave::SetupDisconnected() {
    ShowState(State::Inactive);
}

void UISlideInCloudSaveMessage::SetupBasic() {
    ColourLines(UI::ColorData::instance().grape);
    SetFirstKey("CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_HEADER");
    SetIcon("ic_cloud");
    // The tick is set whatever the state, but ShowAccentFor still decides whether it is seen. A
    // request left at the default Inactive state shows it; Error or Conflict hides it.
    SetAccent("ic_check");
}

void UISlideInCloudSaveMessage::SetupSpecific(CloudSaveState state) {
    (void)state;
    // The state does not affect the text, which comes from the request as it is.
    SetSecondText(_payload.stringValue);
}

// ---- banners without a kind

ENGINE_REMAP_REFERENCES(UISlideInBundlesPack, UISlideInLines)

void UISlideInBundlesPack::SetupSlideInOffer(std::string_view sum) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kTiers{{
        {"pack1", "INAPP_DATA_BUNDLE_TIER_ONE"},
        {"pack2", "INAPP_DATA_BUNDLE_TIER_TWO"},
        {"pack3", "INAPP_DATA_BUNDLE_TIER_THREE"},
        {"pack4", "INAPP_DATA_BUNDLE_TIER_FOUR"},
        {"pack5", "INAPP_DATA_BUNDLE_TIER_FIVE"},
    }};
    // "pack3" selects the tier-three key and the sprite "icon_pack3". A name that is not in the
    // table leaves the first line and the icon as they were, and the banner still shows.
    for (const auto& [pack, key] : kTiers)
        if (sum == pack) {
            SetFirstKey(key);
            SetSprite(_packIcon, "icon_" + std::string(pack));
        }
    SetSecondKey("SLIDE_IN_BUNDLE_RECEIVED");
    Show();
}

ENGINE_REMAP_REFERENCES(UISlideInSpinner, UISlideInLines)

void UISlideInSpinner::SetupSlidein(std::string message) {
    Activate();
    SetFirstText(std::move(message));
    Show();
}

void UISlideInSpinner::Update() {
    UISlideIn::Update();
    _sinceStep += engine::Time::deltaTime();
    // A loop and not a single test, so a long frame catches up: 2.5 thresholds make two steps, 90
    // degrees in all, and the remaining half carries over to the next frame.
    while (_sinceStep >= SINGLE_STEP_THRESHOLD) {
        _sinceStep -= SINGLE_STEP_THRESHOLD;
        if (engine::GameObject* spinner = _spinner.get()) spinner->transform()->Rotate({0.0f, 0.0f, -45.0f});
        // Wraps to 0 after STEP_COUNT - 1, and advances even when there is no spinner object to
        // turn.
        _step = (_step + 1) % STEP_COUNT;
    }
}
