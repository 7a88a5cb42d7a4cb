/*
 * Builds the free-stuff column and keeps it in step with what is on offer. Events, focus changes
 * and paid prizes raise the static updateScreen flag; RefreshContent acts on it by destroying the
 * whole column and making it anew, never by patching single cells. CreateContent notes in _made
 * which offers it showed, and CheckForScreenUpdate compares those notes with the present state to
 * decide whether another rebuild is due. Objects placed in the column go through Add, which
 * records them for DeleteContent. The social and custom links share one divider and one row, made
 * when the first link needs them.
 */
#include "ui/rewards/freestuff/FreeStuffScreen.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Widget.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/freecoins/PlayerEarnCoins.h"
#include "progression/hooks/EarnCoinsVideo.h"
#include "progression/hooks/SocialLinkOverrides.h"
#include "progression/social/FacebookWeeklyGiftManager.h"
#include "social/SocialManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/LocalizedOnlineSettings.h"
#include "startup/config/OnlineSettingsData.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/list/SafeAreaList.h"
#include "ui/framework/widgets/SegmentDivider.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/footer/UIFooterHandler.h"
#include "ui/menus/header/ShopHeader.h"
#include "ui/rewards/freestuff/CoinEarnerVideoAds.h"
#include "ui/rewards/freestuff/FreeStuffCells.h"
#include "ui/rewards/freestuff/FreeStuffContent.h"
#include "ui/social/login/FreeStuffFBManager.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <memory>

namespace {

using namespace UI::Screens::FreeStuffScreenInternal;
using Id = EarnCoinsData::Id;

using Localization::Localized;

// An empty std::function throws when called, so an offer without the test counts as not available.
bool Available(const VideoOffer& offer) {
    return offer.isAvailable && offer.isAvailable();
}

// An absolute address whose scheme is https (case-insensitive), with a host.
bool IsHttpsAddress(const std::string& link) {
    constexpr std::string_view scheme = "https://";
    // The scheme is eight characters long, so a link needs at least nine to have something after
    // it.
    if (link.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
    // A slash, question mark or hash straight after the scheme means that the host is empty. A
    // space, tab or line break anywhere in the link rejects it too.
    const char host = link[scheme.size()];
    return host != '/' && host != '?' && host != '#' && link.find_first_of(" \t\r\n") == std::string::npos;
}

// Only the success of the parse matters; the id is thrown away. The match is exact, so a name that
// differs in case counts as a custom link.
bool IsOfferId(const std::string& name) {
    Id id{};
    return boost::describe::enum_from_string(name.c_str(), id);
}

// The localized texts of the overrides, over the map the settings hold now.
class OverrideTexts {
public:
    // Copies the map into settings data of its own, so the texts stay as they were when this
    // object was made.
    explicit OverrideTexts(const Info::SocialLinkOverrideMap& map) {
        auto data = std::make_shared<Info::OnlineSettingsData>();
        data->socialLinkOverrides = map;
        _view = std::make_unique<Info::Localization::LocalizedOnlineSettings>(std::move(data));
    }
    std::optional<std::string> Title(const std::string& id) const { return _view->getLinkLocalizedTitle(id); }
    std::optional<std::string> Button(const std::string& id) const { return _view->getLinkLocalizedButtonString(id); }

private:
    std::unique_ptr<Info::Localization::LocalizedOnlineSettings> _view;
};

} // namespace

ENGINE_REMAP_REFERENCES(FreeStuffScreen, UIScreen)

bool FreeStuffScreen::isVideoAdsSupported() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer ||
           Globals::DEBUG_SKIP_VIDEO_ADS;
}

// Expired keys are gathered first and erased afterwards, because erasing an entry inside the range
// loop would invalidate the iterator it stands on.
void FreeStuffScreen::PruneLinkCooldowns() {
    auto& cooldowns = UserSave::socialMediaOnCooldown();
    const DateTime now = Tessal::CDateTime::UtcNow();
    std::vector<std::string> expired;
    // An entry goes once its stored time plus two months lies before now; one that is exactly two
    // months old stays.
    for (const auto& [key, openedAt] : cooldowns)
        if (openedAt.AddMonths(2) < now) expired.push_back(key);
    for (const std::string& key : expired)
        cooldowns.erase(key);
}

void FreeStuffScreen::Init() {
    engine::ui::ScrollView* view = _scrollView.get();
    if (engine::ui::Widget* panel = view ? view->GetComponent<engine::ui::Widget>() : nullptr) {
        if (Utilities::SafeArea::IsRestricted()) SafeAreaList::Inset(*panel);
        panel->ResetAndUpdateAnchors();
    }
    // Empties the lists without destroying what they refer to, which is the work of DeleteContent.
    // Raising updateScreen makes the first Show build the column.
    tvIconsSmall.clear();
    tvIconsBig.clear();
    _made.content.clear();
    updateScreen = true;
    updateTvIcons = false;
    PruneLinkCooldowns();
    // A login or logout from anywhere changes the social cell: rebuild in the next step.
    if (SocialManager* social = SocialManager::existing())
        _made.loginChanged = social->facebookStateChanged.Subscribe([] { updateScreen = true; });
}

// The check comes before the refresh because RefreshContent does nothing to the column unless the
// flag is up. The focus event goes out last, when the content is in place.
void FreeStuffScreen::Show() {
    // Captures this, so Hide drops the subscription. The handler itself does not raise the flag:
    // the column is rebuilt here only if something else has already asked for it.
    _made.offerWallReceived = FrontScreenOfferWall::onOfferWallReceived.Subscribe([this] { RefreshContent(); });
    Flurry::LogEventWithAParameter(kOpenedEvent, "State", EarnCoinsVideo::IsCached() ? "True" : "False");
    CheckForScreenUpdate();
    RefreshContent();
    onGainFocus.Invoke();
}

void FreeStuffScreen::Hide() {
    _made.offerWallReceived.reset();
}

void FreeStuffScreen::GainFocus() {
    UIScreen::GainFocus();
    CheckForScreenUpdate();
    RefreshContent();
}

// Merely marks the screen as out of date and leaves the rebuild to the next Update, unlike
// GainFocus, which refreshes at once.
void FreeStuffScreen::OnApplicationFocus(bool focused) {
    if (focused) CheckForScreenUpdate();
}

void FreeStuffScreen::Update() {
    // While the screen is inactive both flags stay up, so a request made meanwhile is served once
    // it is active again.
    if (!isActive()) return;
    if (updateScreen) RefreshContent();
    if (!updateTvIcons) return;
    // Lowered before the loops, so a request raised by a cell during them is kept for the next
    // frame. A cell may have been destroyed since it was listed, hence the null tests.
    updateTvIcons = false;
    for (const auto& cell : tvIconsSmall)
        if (Small* small = cell.get()) small->RefreshVideoLogo();
    for (const auto& cell : tvIconsBig)
        if (Big* big = cell.get()) big->RefreshVideoLogo();
}

// Leaves the age restriction to the callers, which both test it first.
bool FreeStuffScreen::OfferWallWanted() {
    return FrontScreenOfferWall::IsOfferWallAllowed() && FrontScreenOfferWall::IsOfferWallAvailable();
}

// Raises updateScreen where the column and the offers disagree. A new offer leaves its note false,
// to be set when CreateContent makes the cell; a lost one has its note cleared here, since the
// rebuild will pass it over. For example, a coins video that becomes available with
// coinsForAdShowing false asks for a rebuild, and later checks stay quiet once that rebuild has
// set the note.
void FreeStuffScreen::CheckForScreenUpdate() {
    const bool wall = !Info::AgeRestriction::isRestricted() && OfferWallWanted();
    if (wall && !_made.coinoffersShown) updateScreen = true;
    if (!wall && _made.coinoffersShown) {
        _made.coinoffersShown = false;
        updateScreen = true;
    }
    auto check = [](const VideoOffer& offer, bool& showing) {
        const bool available = Available(offer);
        if (available && !showing) updateScreen = true;
        if (!available && showing) {
            showing = false;
            updateScreen = true;
        }
    };
    check(FreeStuffVideos::coinsForVideo(), _made.coinsForAdShowing);
    check(FreeStuffVideos::hoverboardForVideo(), _made.hoverBoardForAdShowing);
    check(FreeStuffVideos::headstartForVideo(), _made.headstartForAdShowing);
    check(FreeStuffVideos::scoreBoosterForVideo(), _made.scoreboosterForAdShowing);
}

// The footer markers are refreshed on every call, even when the column needs no rebuild.
void FreeStuffScreen::RefreshContent() {
    // The coin-shop button's marker: today's gift or a discount.
    if (auto* footer = dynamic_cast<UIFooterHandler*>(footerHandler())) footer->HandleStickers();
    if (!updateScreen) return;
    // Lowered before the work starts, so a request raised while the cells are being made leads to
    // another rebuild instead of being lost.
    updateScreen = false;
    tvIconsBig.clear();
    tvIconsSmall.clear();
    DeleteContent();
    CreateHeader();
    CreateContent();
    // Aligned once, after the last cell is in, so the whole column is laid out together.
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
    if (_scrollView) StartCoroutine(ScrollToTopNextFrame());
}

// Waits a frame so that the new content is in place before the view goes back to the top. The view
// is looked up after the wait, as it may be gone by then.
engine::Routine FreeStuffScreen::ScrollToTopNextFrame() {
    co_yield engine::NextFrame{};
    if (engine::ui::ScrollView* view = _scrollView.get()) view->ResetPosition();
}

// Destroys at once, so the old cells no longer stand in the column when the new ones are aligned.
// Small and link cells are children of their rows and go with them.
void FreeStuffScreen::DeleteContent() {
    for (auto& go : _made.content)
        if (engine::GameObject* g = go.get()) engine::DestroyImmediate(g);
    // The divider, spacer and row went with the content. Were these left set, the next build would
    // make no divider and would look for its links' place in a destroyed row.
    _made.socialDeviderCreated = false;
    _made.linkSpacerCreated = false;
    _made.content.clear();
    _made.smallLayoutContainer = nullptr;
}

// The way into the column: whatever passes through here is destroyed by the next DeleteContent.
// Without a layout the object hangs under the screen's own transform. Null is passed through, and
// otherwise the same object comes back for further setup.
engine::GameObject* FreeStuffScreen::Add(engine::GameObject* go) {
    if (!go) return nullptr;
    engine::Transform* column = _contentLayout ? _contentLayout->transform() : transform();
    go->transform()->SetParent(column, false);
    go->SetActive(true);
    _made.content.emplace_back(go);
    return go;
}

void FreeStuffScreen::CreateHeader() {
    if (!_shopHeaderPrefab) return;
    engine::GameObject* header = Add(engine::Instantiate(_shopHeaderPrefab.get()));
    header->SetName("Header");
    if (auto* shopHeader = header->GetComponent<ShopHeader>()) {
        ShopHeader::ShopHeaderPayload payload;
        payload.headerText = Localized("FREE_STUFF_HEADER");
        payload.headerCharacter = Characters::CharacterId::king;
        shopHeader->Setup(payload);
    }
}

// The order of the calls is the order in the column. Custom links come after social ones because
// they carry on the same row.
void FreeStuffScreen::CreateContent() {
    CreateDailyVideoContent();
    CreateFacebookContent();
    if (Available(FreeStuffVideos::coinsForVideo())) {
        _made.coinsForAdShowing = true;
        CreateBigContainer(FreeStuffContent::coinsForVideo(), "CoinsForVideo");
    }
    CreateSmallRewardForVideo();
    if (!Info::AgeRestriction::isRestricted() && OfferWallWanted()) {
        _made.coinoffersShown = true;
        BigFreeStuffContainerPayload& offers = FreeStuffContent::coinoffer();
        // Assigned on the shared record before the cell is set up with it; a rebuild simply
        // assigns it again.
        offers.clickAction = [] { FrontScreenOfferWall::ShowOfferWall("Earn Coins Screen"); };
        CreateBigContainer(offers, "CoinOffers");
    }
    CreateSocialLinkContent();
    CreateCustomLinkContent();
}

void FreeStuffScreen::CreateDailyVideoContent() {
    if (!isVideoAdsSupported() || !_dailyVideoPrefab) return;
    engine::GameObject* cell = Add(engine::Instantiate(_dailyVideoPrefab.get()));
    cell->SetName("DailyVideo");
    if (auto* video = cell->GetComponent<CoinEarnerVideoAds>()) video->Init();
    CreateSpacer(ELEMENT_SPACING_HEIGHT);
}

// Shows at most one cell: the login until its reward has been paid out, afterwards the gift while
// one is available. An age or country restriction hides both.
void FreeStuffScreen::CreateFacebookContent() {
    if (Info::AgeRestriction::isRestricted() || Info::CountryRestriction::isFacebookIncentivesDisallowed()) return;
    if (!UserSave::hasPaidOutFacebookReward()) {
        BigFreeStuffContainerPayload& login = FreeStuffContent::facebookLogin();
        // The login runs in the free-stuff login manager: the cell shows its loading
        // look meanwhile, the screen rebuilds once the reward is decided.
        login.clickAction = [] { FreeStuffFBManager::instance().FacebookLoginClicked(); };
        CreateBigContainer(login, "FacebookLogin");
    } else if (FacebookWeeklyGiftManager::IsGiftAvailable()) {
        BigFreeStuffContainerPayload& gift = FreeStuffContent::facebookGift();
        gift.clickAction = [] {
            PlayerEarnCoins::Trigger(EarnCoinsData::facebookGift()[0]);
            // The rebuild asks IsGiftAvailable again, so the cell disappears once the gift no
            // longer counts as available.
            updateScreen = true;
        };
        CreateBigContainer(gift, "FacebookGift");
    }
}

void FreeStuffScreen::CreateBigContainer(BigFreeStuffContainerPayload& payload, const char* name) {
    if (!_bigContainerPrefab) return;
    engine::GameObject* cell = Add(engine::Instantiate(_bigContainerPrefab.get()));
    cell->SetName(name);
    if (Big* big = cell->GetComponent<Big>()) {
        big->Setup(payload);
        if (payload.containerType == BigShopContainerType::FacebookLogin) {
            _made.facebookLoginCell = big;
            FreeStuffFBManager& manager = FreeStuffFBManager::instance();
            // The manager is a shared instance that can outlast the cell, so the callbacks hold an
            // engine reference and test it rather than keep a raw pointer. After a rebuild they
            // are replaced by ones for the new login cell; if none is made, the old ones find null
            // and do nothing.
            manager.setButtonToLoadingState = [cell = _made.facebookLoginCell] {
                if (Big* c = cell.get()) c->SetLoadingState();
            };
            manager.setButtonToActiveState = [cell = _made.facebookLoginCell] {
                if (Big* c = cell.get()) c->SetActiveState();
            };
            // The flag set inside the lambda is the screen's static one, not the manager's
            // callback of the same name.
            manager.updateScreen = [] { updateScreen = true; };
        }
    }
    CreateSpacer(ELEMENT_SPACING_HEIGHT);
}

engine::GameObject* FreeStuffScreen::CreateSmallLayoutContainer() {
    if (!_smallContainerLayout) return nullptr;
    engine::GameObject* row = Add(engine::Instantiate(_smallContainerLayout.get()));
    row->SetName("Row");
    return row;
}

// Puts the cell straight under the row without Add, so it is not in the content list and lives
// exactly as long as its row.
void FreeStuffScreen::CreateSmallContainer(SmallFreeStuffContainerPayload& payload, engine::GameObject& parent,
                                           const char* name) {
    if (!_smallContainerPrefab) return;
    engine::GameObject* cell = engine::Instantiate(_smallContainerPrefab.get(), parent.transform());
    cell->SetActive(true);
    cell->SetName(name);
    if (Small* small = cell->GetComponent<Small>()) small->Setup(payload);
}

void FreeStuffScreen::CreateSmallRewardForVideo() {
    // All three offers are asked before the row is made, so no empty row is left in the column
    // when none is available.
    const bool score = Available(FreeStuffVideos::scoreBoosterForVideo());
    const bool headstart = Available(FreeStuffVideos::headstartForVideo());
    const bool hoverboard = Available(FreeStuffVideos::hoverboardForVideo());
    if (!score && !headstart && !hoverboard) return;
    engine::GameObject* row = CreateSmallLayoutContainer();
    if (!row) return;
    if (score) {
        _made.scoreboosterForAdShowing = true;
        CreateSmallContainer(FreeStuffContent::scoreBooster(), *row, "ScoreBooster");
    }
    if (headstart) {
        _made.headstartForAdShowing = true;
        CreateSmallContainer(FreeStuffContent::headstart(), *row, "Headstart");
    }
    if (hoverboard) {
        _made.hoverBoardForAdShowing = true;
        CreateSmallContainer(FreeStuffContent::hoverboard(), *row, "Hoverboard");
    }
    if (auto* layout = row->GetComponent<UI::Generic::Layout::Layout>()) layout->Align(true);
    // The count takes in children that the row's prefab brings along: the three cells made here
    // reach four only together with one of those.
    if (row->transform()->childCount() >= 4) CreateSpacer(ELEMENT_SPACING_HEIGHT);
}

// Runs once per build, as the flag is lowered again by DeleteContent. Without a prefab neither the
// divider nor its spacer is made.
void FreeStuffScreen::CreateSocialLinkBar() {
    if (_made.socialDeviderCreated || !_segmentDividerPrefab) return;
    _made.socialDeviderCreated = true;
    engine::GameObject* divider = Add(engine::Instantiate(_segmentDividerPrefab.get()));
    divider->SetName("SocialMediaDivider");
    if (auto* segment = divider->GetComponent<SegmentDivider>()) {
        const UI::ColorData& colors = UI::ColorData::instance();
        segment->Setup({Localized("FREE_STUFF_SOCIAL_MEDIA"), colors.storm, colors.white, colors.shadow});
    }
    CreateSpacer(SEGMENT_SPACING_HEIGHT);
}

void FreeStuffScreen::AddLinkCell(const Profile& profile) {
    // The divider and row wait for the first link that passes its tests, so a column without links
    // gets no lone heading.
    if (!_made.smallLayoutContainer) {
        CreateSocialLinkBar();
        _made.smallLayoutContainer = CreateSmallLayoutContainer();
    }
    engine::GameObject* row = _made.smallLayoutContainer.get();
    if (!row || !_socialContainerPrefab) return;
    engine::GameObject* cell = engine::Instantiate(_socialContainerPrefab.get(), row->transform());
    cell->SetActive(true);
    cell->SetName(profile.id == Id::CustomLink
                      ? "Link " + profile.customIdentifier
                      : std::string("Link ") + boost::describe::enum_to_string(profile.id, "?"));
    if (auto* link = cell->GetComponent<FreeStuffSocialContainer>()) link->Init(profile);
}

// Called after the social links and again after the custom ones. The second call aligns the row
// with the added cells, and the flag keeps it from adding a second spacer.
void FreeStuffScreen::FinishLinkRow() {
    engine::GameObject* row = _made.smallLayoutContainer.get();
    if (!row) return;
    if (auto* layout = row->GetComponent<UI::Generic::Layout::Layout>()) layout->Align(true);
    if (!_made.linkSpacerCreated && row->transform()->childCount() >= 4) {
        CreateSpacer(ELEMENT_SPACING_HEIGHT);
        _made.linkSpacerCreated = true;
    }
}

void FreeStuffScreen::CreateSocialLinkContent() {
    const Info::SocialLinkOverrideMap* overrides = SocialLinkOverrides::socialLinkOverrides();
    std::optional<OverrideTexts> texts;
    if (overrides) texts.emplace(*overrides);
    // Taken by reference, so an override is written into the list's own entry before the cell is
    // made from it.
    for (Profile& profile : EarnCoinsData::socialProfiles()) {
        if (!PlayerEarnCoins::ShouldShowInGUI(profile)) continue;
        const std::string name = boost::describe::enum_to_string(profile.id, "?");
        // Without overrides this is a placeholder iterator; the next test looks at overrides
        // first, so it is never compared or followed.
        const auto entry = overrides ? overrides->find(name) : Info::SocialLinkOverrideMap::const_iterator{};
        if (overrides && entry != overrides->end()) {
            const Info::SocialLinkOverrideInfo& info = entry->second;
            // Only an absolute https address replaces the built-in link.
            if (info.link && IsHttpsAddress(*info.link)) profile.url = *info.link;
            // A reward of -1 keeps the built-in amount, any other negative value hides the cell,
            // and zero or more replaces the amount. With 0 the cell pays nothing and can take its
            // button text from the override below.
            if (info.reward != -1) {
                if (info.reward < 0) continue;
                profile.defaultAmountOfCoins = info.reward;
            }
            // A button text counts only for a link that pays no coins. If it is given but has no
            // localized form, the link is left out rather than shown with a blank button.
            if (info.buttonString && profile.defaultAmountOfCoins < 1) {
                const std::string button = texts->Button(name).value_or("");
                if (button.empty()) continue;
                profile.buttonString = button;
            }
        }
        AddLinkCell(profile);
    }
    FinishLinkRow();
}

void FreeStuffScreen::CreateCustomLinkContent() {
    const Info::SocialLinkOverrideMap* overrides = SocialLinkOverrides::socialLinkOverrides();
    if (Info::AgeRestriction::isRestricted() || !overrides) return;
    const OverrideTexts texts(*overrides);
    for (const auto& [name, info] : *overrides) {
        // Entries named after a built-in offer are not custom links; those for social profiles are
        // applied in CreateSocialLinkContent.
        if (IsOfferId(name)) continue;
        Profile profile;
        profile.id = Id::CustomLink;
        profile.type = EarnCoinsData::Type::OpenURL;
        profile.repeatability = EarnCoinsData::Repeatability::Once;
        profile.customIdentifier = name;
        // A positive cooldown makes the link repeatable; zero or less leaves it at once. This and
        // the identifier are set before ShouldShowInGUI is asked, while title, address and reward
        // are still unset.
        if (info.cooldown > 0) {
            profile.cooldown = info.cooldown;
            profile.repeatability = EarnCoinsData::Repeatability::Cooldown;
        }
        if (!PlayerEarnCoins::ShouldShowInGUI(profile)) continue;
        // There is no built-in amount to fall back on here, so -1 drops the entry instead of
        // keeping a default. Other negative values are dropped further down.
        if (!info.title || !info.link || info.link->empty() || info.reward == -1) continue;
        profile.title = texts.Title(name).value_or("");
        if (profile.title.empty()) continue;
        // A custom link opens only an absolute https address.
        if (!IsHttpsAddress(*info.link)) continue;
        profile.url = *info.link;
        if (info.reward < 0) continue;
        profile.defaultAmountOfCoins = info.reward;
        if (info.buttonString && info.reward < 1) {
            profile.buttonString = texts.Button(name).value_or("");
            if (profile.buttonString.empty()) continue;
        }
        AddLinkCell(profile);
    }
    FinishLinkRow();
}

// An empty widget that holds the height open in the column. It goes through Add like the cells, so
// a rebuild removes it with them.
void FreeStuffScreen::CreateSpacer(int32_t height) {
    engine::GameObject* spacer = engine::GameObject::Create("Spacer " + std::to_string(height));
    spacer->AddComponent<engine::ui::Widget>()->SetDimensions(100, height);
    Add(spacer);
}
