/*
 * Lets the player choose which copy of a conflicting save to keep, with a block of values for the
 * device and one for the cloud. Show refreshes the local data in the conflict resolver, then fills
 * both blocks from the same sorted rows, the recommendation and the paid holdings. A keep button
 * does not resolve anything itself: it opens the confirmation popup with a callback, and that
 * callback resolves the conflict, reports the choice and gives the player a message. The resolver
 * comes from CloudSave each time it is needed and may be absent, which every use here checks.
 */
#include "cloudsave/popups/CloudSaveComparisonPopup.h"

#include "analytics/facade/Flurry.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/CloudSaveDecorator.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Strings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideIn.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace Cloud::UI {

namespace {

using Internal::CloudSaveComparisonElement;
using Internal::CloudSaveComparisonRow;
using Internal::CloudSaveConflictResolver;
using Internal::CloudSaveDecorator;
using Internal::PaidHoldings;
using State = CloudSaveConfirmationPopupPayload::ConfirmationState;

// The source is sent twice, as the value of "Source" and as the name of a second parameter holding
// the chosen side. A player who keeps the cloud copy against advice gives Source =
// FromComparisonRecommendingMine and FromComparisonRecommendingMine = UsingTheirs, so choices can
// be counted per recommendation.
void LogResolved(const std::string& source, const char* side) {
    Flurry::Parameters parameters;
    parameters["Source"] = source;
    parameters[source] = side;
    Flurry::LogEventWithSeveralParameters("CloudSave Conflict Resolved", parameters);
}

// Asks to confirm keeping one side; once confirmed, `resolved` runs when the
// conflict is resolved that way, else the popups close up to this one.
void AskToKeep(State state, bool toTheirs, std::function<void()> resolved) {
    // The payload is prepared before the popup is pushed, so it is in place when the question
    // opens. The callback is moved into it because it runs long after this call has returned.
    CloudSaveConfirmationPopupPayload::PreparePayload(
        state,
        [toTheirs, resolved = std::move(resolved)] {
            // The conflict is resolved only here, after the confirmation. On failure the function
            // returns before `resolved`, so no success message is queued and no choice is logged.
            if (!ResolveConflict(toTheirs)) {
                CloseActivePopups(UIScreens::CLOUDSAVE_COMPARISON_POPUP);
                return;
            }
            resolved();
        },
        &CloseActivePopup);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->PushPopup(UIScreens::CLOUDSAVE_CONFIRMATION_POPUP);
}

// The coins and purchases of one side, "-" where its copy could not be read; what it
// holds more of than the other side (unknown counts as nothing) reads in grape.
void ShowHoldings(CloudSaveComparisonPopup::Block& block, const PaidHoldings* side, const PaidHoldings* other) {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    const PaidHoldings none;
    // With an unreadable other side the comparison runs against an empty set of holdings: 1200
    // coins against an unknown copy count as more than 0 and are highlighted.
    const PaidHoldings& against = other ? *other : none;
    const auto show = [&](const engine::Ref<engine::ui::Label>& label, const char* key, int64_t value,
                          int64_t otherValue) {
        const std::string number =
            side ? Tessal::Common::Extensions::StringExtensions::Format("{0:N0}", value) : std::string("-");
        SetText(label, Text(key, number));
        // Only a strictly larger, known value is highlighted. Equal values stay white on both
        // sides, and so does the "-" of an unknown one.
        SetColors(label, side && value > otherValue ? palette.grape : palette.white, palette.royale);
    };
    show(block.coinsLabel, "CLOUDSAVE_COMPARISON_COINS", side ? side->coins : 0, against.coins);
    show(block.purchasesLabel, "CLOUDSAVE_COMPARISON_PURCHASES", side ? side->PurchaseCount() : 0,
         against.PurchaseCount());
}

} // namespace

// Copied with its template's values, or its references would never reach it.
static_assert(std::is_copy_constructible_v<CloudSaveComparisonPopup>);

// Runs on a fresh copy of the template. The base class goes first, then the popup's own
// references, then the cells of each block, which are remapped separately through their
// ProgressCells base. A block added to the popup needs a place in this loop, or its cells keep the
// references copied from the template.
void CloudSaveComparisonPopup::OnInstantiated(const engine::CloneMap& map) {
    UIPopup::OnInstantiated(map);
    engine::RemapReferences(map, *this);
    for (ProgressCells* cells : {static_cast<ProgressCells*>(&_local), static_cast<ProgressCells*>(&_cloud)})
        engine::RemapReferences(map, *cells);
}

void CloudSaveComparisonPopup::Init() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    if (engine::ui::Label* headline = _headline.get()) {
        headline->SetColor(palette.midnight);
        headline->SetText(Text("CLOUDSAVE_COMPARISON_HEADER"));
    }
    if (engine::ui::Label* subline = _subline.get()) {
        subline->SetColor(palette.peacock);
        subline->SetText(Text("CLOUDSAVE_COMPARISON_DESCRIPTION"));
    }
    if (engine::ui::Label* link = _moreInformation.get()) {
        link->SetColor(palette.peacock);
        // The tag is put in front here, so the translated text does not have to carry it.
        link->SetText("[u]" + Text("CLOUDSAVE_COMPARISON_INFOBUTTON"));
    }
    SetText(_local.buttonLabel, Text("CLOUDSAVE_COMPARISON_KEEPLOCAL"));
    SetText(_cloud.buttonLabel, Text("CLOUDSAVE_COMPARISON_KEEPCLOUD"));
    // The blocks differ only in their icon here; banner colours and texts are the same for both,
    // whichever side ends up recommended. The banner is held as a whole object because it is
    // switched on and off as one, so its sprite has to be looked up.
    for (const auto& [block, icon] : {std::pair{&_local, "ic_phone"}, std::pair{&_cloud, "ic_cloud"}}) {
        SetIcon(block->topIcon, icon);
        if (engine::GameObject* banner = block->banner.get()) {
            if (auto* sprite = banner->GetComponent<engine::ui::Sprite>()) sprite->SetColor(palette.grass);
        }
        SetColor(block->bannerTopLabel, palette.glow);
        SetText(block->bannerTopLabel, Text("CLOUDSAVE_COMPARISON_LABEL_HEADER"));
        SetColor(block->bannerBottomLabel, palette.sun);
        SetText(block->bannerBottomLabel, Text("CLOUDSAVE_COMPARISON_LABEL_SUBHEADER"));
    }
}

void CloudSaveComparisonPopup::Show() {
    SetupConflict();
}

void CloudSaveComparisonPopup::SetupConflict() {
    CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
    // Without a conflict nothing is touched, and the blocks keep what they last showed.
    if (!resolver) return;
    // Comes before every read of the resolver below, so that rows, recommendation and holdings are
    // all taken after the refresh.
    resolver->RefreshLocalUserData();
    std::vector<CloudSaveComparisonRow> rows = resolver->GetComparisonRows();
    // Brings the rows that differ to the front and keeps the resolver's order within both groups:
    // equal, different, equal, different becomes rows 2, 4, 1, 3. The list is a copy, so the
    // resolver's own order is not changed.
    std::stable_sort(rows.begin(), rows.end(), [](const CloudSaveComparisonRow& a, const CloudSaveComparisonRow& b) {
        // The values are floats, and a gap of up to 0.5 counts as equal: 3 against 4 differs, 41.2
        // against 41.5 does not.
        const bool aDiffers = std::fabs(a.localValue - a.onlineValue) > 0.5f;
        const bool bDiffers = std::fabs(b.localValue - b.onlineValue) > 0.5f;
        return aDiffers && !bDiffers;
    });
    const auto recommendation = resolver->recommendation();
    // Both blocks get the same sorted rows, so a value stands at the same height on either side.
    // Without a recommendation both banners are switched off.
    const auto fill = [&](Block& block, bool local) {
        SetActive(block.banner, recommendation == (local ? CloudSaveConflictResolver::Recommendation::Mine
                                                         : CloudSaveConflictResolver::Recommendation::Theirs));
        block.Fill(local ? resolver->lastModifiedMine() : resolver->lastModifiedTheirs(), rows, local);
    };
    fill(_local, true);
    fill(_cloud, false);
    // The calls mirror each other, so at most one side is highlighted per line. The local holdings
    // are always there; the cloud ones are a pointer that is null when that copy could not be
    // read.
    ShowHoldings(_local, &resolver->localHoldings(), resolver->cloudHoldings());
    ShowHoldings(_cloud, resolver->cloudHoldings(), &resolver->localHoldings());
}

// Turns the current recommendation into the label used for analytics; no conflict counts as no
// recommendation. The switch names each case without a default, so a compiler can warn when a new
// recommendation is added.
std::string CloudSaveComparisonPopup::AnalyticsSource() const {
    const CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
    const auto recommendation = resolver ? resolver->recommendation() : CloudSaveConflictResolver::Recommendation::None;
    switch (recommendation) {
    case CloudSaveConflictResolver::Recommendation::Theirs:
        return "FromComparisonRecommendingTheirs";
    case CloudSaveConflictResolver::Recommendation::Mine:
        return "FromComparisonRecommendingMine";
    case CloudSaveConflictResolver::Recommendation::None:
        break;
    }
    return "FromComparisonRecommendingNone";
}

void CloudSaveComparisonPopup::MoreInformationClicked() {
    PushPopup(UIScreens::CLOUDSAVE_ADVANCED_COMPARISON_POPUP);
    Flurry::LogEventWithAParameter("CloudSave Advanced Comparison Popup", "Source", "FromComparisonPopup");
}

void CloudSaveComparisonPopup::KeepLocalClicked() {
    // The source is read at the click and carried along, because by the time the callback runs the
    // conflict is resolved and the resolver may no longer give the same answer. The callback does
    // not capture the popup, so it does not rely on it still being there.
    AskToKeep(State::KeepLocal, false, [source = AnalyticsSource()] {
        QueueMessageSlideIn("CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_LOCAL");
        LogResolved(source, "UsingMine");
        // The question, this popup and the status popup under it.
        for (int i = 0; i < 3; ++i)
            CloseActivePopup();
    });
}

void CloudSaveComparisonPopup::KeepCloudClicked() {
    AskToKeep(State::KeepOnline, true, [source = AnalyticsSource()] {
        // Unlike the local path, the message is delayed and no popup is closed by hand. The
        // timer's callback captures nothing, so it still works after this popup is gone.
        Tessal::Common::Timer::Timer::ExecuteWithDelay(
            SLIDEIN_DELAY, [] { QueueMessageSlideIn("CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_CLOUD"); });
        LogResolved(source, "UsingTheirs");
        // The downloaded record refreshes the interface, which clears the popups.
    });
}

namespace {

// Builds one side; both calls share this layout and differ in name, x position and click handler.
// At 130 wide, blocks at x -72 and 72 leave a gap of 14 between them.
void BuildBlock(engine::GameObject& body, CloudSaveComparisonPopup& popup, CloudSaveComparisonPopup::Block& block,
                const std::string& name, float x, engine::ui::ClickEvent::Method keep, std::string keepName) {
    engine::GameObject& side = *SpritePart(body, name, 130, 250, 2, {x, -10.0f, 0.0f})->gameObject();
    block.topIcon = FittedIconPart(side, "TopIcon", 20, 5, {0.0f, 92.0f, 0.0f});
    engine::ui::Sprite* banner = SpritePart(side, "Banner", 120, 24, 3, {0.0f, 110.0f, 0.0f});
    block.banner = banner->gameObject();
    block.bannerTopLabel = LabelPart(*banner->gameObject(), "BannerTop", 110, 12, {0.0f, 6.0f, 0.0f});
    block.bannerBottomLabel = LabelPart(*banner->gameObject(), "BannerBottom", 110, 12, {0.0f, -6.0f, 0.0f});
    // The 70 and 36 are the same start and step as in the loop below, so labels, backgrounds and
    // icons line up; change them together.
    ProgressCellsPart(side, block, 70.0f, 36.0f);
    for (size_t i = 0; i < ProgressCells::kCells; ++i) {
        // Cell 0 sits at 70 and each next one 36 lower, which is also the background height, so
        // the cells touch. An index of 3 would land at -38, on top of the coins line at -32.
        const float y = 70.0f - 36.0f * static_cast<float>(i);
        block.backgrounds[i] =
            SpritePart(side, "CellBackground" + std::to_string(i), 126, 36, 3, {0.0f, y, 0.0f})->gameObject();
        block.icons[i] = FittedIconPart(side, "CellIcon" + std::to_string(i), 20, 5, {-52.0f, y, 0.0f});
    }
    block.coinsLabel = LabelPart(side, "Coins", 120, 16, {0.0f, -32.0f, 0.0f});
    block.purchasesLabel = LabelPart(side, "Purchases", 120, 16, {0.0f, -50.0f, 0.0f});
    engine::ui::Sprite* button = SpritePart(side, "KeepButton", 110, 44, 4, {0.0f, -90.0f, 0.0f});
    block.buttonLabel = LabelPart(*button->gameObject(), "Label", 100, 30, {});
    // The collider takes its size from the button, so the button's measurements also set the area
    // that can be tapped.
    button->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(button);
    button->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(popup, keep, std::move(keepName));
}

void Build(engine::GameObject& root) {
    // The popup comes first because its references and both blocks are filled below, and the click
    // handlers need it as their target.
    auto* popup = root.AddComponent<CloudSaveComparisonPopup>();
    engine::GameObject& body = *FramedRootPart(root, PopupScheme::Size::Large, 300, 400)->gameObject();
    popup->_headline = LabelPart(body, "Headline", 260, 30, {0.0f, 175.0f, 0.0f});
    popup->_subline = LabelPart(body, "Subline", 260, 30, {0.0f, 145.0f, 0.0f});
    engine::ui::Label* link = LabelPart(body, "MoreInformation", 200, 24, {0.0f, -180.0f, 0.0f});
    popup->_moreInformation = link;
    // The link is a plain label, so it needs its own collider to take a tap.
    link->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(link);
    link->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<CloudSaveComparisonPopup&>(c).MoreInformationClicked(); },
        "CloudSaveComparisonPopup.MoreInformationClicked");
    BuildBlock(
        body, *popup, popup->_local, "LocalBlock", -72.0f,
        [](engine::Component& c) { static_cast<CloudSaveComparisonPopup&>(c).KeepLocalClicked(); },
        "CloudSaveComparisonPopup.KeepLocalClicked");
    BuildBlock(
        body, *popup, popup->_cloud, "CloudBlock", 72.0f,
        [](engine::Component& c) { static_cast<CloudSaveComparisonPopup&>(c).KeepCloudClicked(); },
        "CloudSaveComparisonPopup.KeepCloudClicked");
}

} // namespace

std::string CloudSaveComparisonPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_COMPARISON_POPUP);
}

// Hands Build to the shared builder for framed popups; Build adds the frame itself through
// FramedRootPart and hangs all parts under the frame's body.
void CloudSaveComparisonPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
