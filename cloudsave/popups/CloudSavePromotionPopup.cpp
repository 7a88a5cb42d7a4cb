/*
 * Shows the player the progress saved online and offers to load it in place of the local one.
 * Fixed texts and colours are set once in Init, while Show fills in the user name and the online
 * values, best ones first. The load button only prepares and opens a confirmation popup; the
 * conflict is resolved in that popup's callback. Hiding queues a slide-in for the state reached by
 * then. The template builder at the end creates the widgets and connects the taps to these
 * methods.
 */
#include "cloudsave/popups/CloudSavePromotionPopup.h"

#include "analytics/facade/Flurry.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/timers/Timer.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace Cloud::UI {

namespace {
using Internal::CloudSaveComparisonRow;
using Internal::CloudSaveConflictResolver;
} // namespace

ENGINE_REMAP_REFERENCES(CloudSavePromotionPopup, UIPopup)

void CloudSavePromotionPopup::Init() {
    SetupBasic();
}

// Holds only what does not depend on the player or the conflict. Anything that can change between
// two showings belongs in Show.
void CloudSavePromotionPopup::SetupBasic() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    SetColor(_headline, palette.midnight);
    SetColor(_subline, palette.peacock);
    if (engine::ui::Sprite* banner = _banner.get()) banner->SetColor(palette.yolk);
    SetColor(_bannerTopLabel, palette.mahogany);
    SetColor(_bannerBottomLabel, palette.safran);
    SetColor(_subtext, palette.peacock);
    if (engine::ui::Sprite* skyline = _skyline.get()) {
        skyline->SetColor(palette.white);
        skyline->SetGradientTop(palette.royale);
        skyline->SetGradientBottom(palette.smurf);
        skyline->SetApplyGradient(true);
    }
    SetColors(_buttonLabel, palette.white, palette.shadow);
    SetText(_headline, Text("CLOUDSAVE_PROMOTION_TITLE"));
    SetText(_bannerTopLabel, Text("CLOUDSAVE_PROMOTION_LABELTITLE"));
    SetText(_bannerBottomLabel, Text("CLOUDSAVE_PROMOTION_LABELSUBTITLE"));
    SetText(_buttonLabel, Text("CLOUDSAVE_PROMOTION_BUTTON"));
    // The prefix is label markup that underlines the text, so that it reads as a link.
    SetText(_subtext, "[u]" + Text("CLOUDSAVE_COMPARISON_INFOBUTTON"));
}

// The user name is read at each showing, so a changed account shows up the next time.
void CloudSavePromotionPopup::Show() {
    SetText(_subline, Text("CLOUDSAVE_PROMOTION_DESCRIPTION", CloudSave::userName()));
    SetupConflict();
}

void CloudSavePromotionPopup::SetupConflict() {
    // Without a conflict it keeps what it showed; there is nothing to load.
    CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
    if (!resolver) return;
    // The local data is refreshed before the rows are fetched, so that the comparison uses the
    // player's present progress.
    resolver->RefreshLocalUserData();
    std::vector<CloudSaveComparisonRow> rows = resolver->GetComparisonRows();
    // Puts the rows where the online save is better in front, because only the first two fit in
    // the cells. The sort is stable, so the resolver's order holds within each group: with B and D
    // better online, A, B, C, D becomes B, D, A, C, and the cells show B and D.
    std::stable_sort(rows.begin(), rows.end(), [](const CloudSaveComparisonRow& a, const CloudSaveComparisonRow& b) {
        return a.isOnlineImprovement && !b.isOnlineImprovement;
    });
    _cells.Fill(resolver->lastModifiedTheirs(), rows, false);
}

void CloudSavePromotionPopup::MoreInformationClicked() {
    PushPopup(UIScreens::CLOUDSAVE_ADVANCED_COMPARISON_POPUP);
    Flurry::LogEventWithAParameter("CloudSave Advanced Comparison Popup", "Source", "FromPromotionPopup");
}

// The payload must be prepared before the confirmation popup is pushed. Both callbacks are free of
// captures, so they do not depend on this popup still existing when they run.
void CloudSavePromotionPopup::ButtonClicked() {
    using State = CloudSaveConfirmationPopupPayload::ConfirmationState;
    CloudSaveConfirmationPopupPayload::PreparePayload(
        State::LoadProgress,
        [] {
            // The conflict may have ended while the question was open. In that case the popups are
            // closed down to and including this one, and no success message or event follows.
            if (!ResolveConflict(true)) {
                CloseActivePopups(UIScreens::CLOUDSAVE_PROMOTION_POPUP);
                return;
            }
            // The message waits for the delay, and its text is localized only when the timer
            // fires.
            Tessal::Common::Timer::Timer::ExecuteWithDelay(
                SLIDEIN_DELAY, [] { QueueMessageSlideIn("CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_CLOUD"); });
            Flurry::Parameters parameters;
            parameters["FromPromotionPopup"] = "UsingTheirs";
            parameters["Source"] = "FromPromotionPopup";
            Flurry::LogEventWithSeveralParameters("CloudSave Conflict Resolved", parameters);
        },
        &CloseActivePopup);
    PushPopup(UIScreens::CLOUDSAVE_CONFIRMATION_POPUP);
}

// The state is read at this moment, so the slide-in tells the result however the popup was closed.
void CloudSavePromotionPopup::Hide() {
    QueueStateSlideIn(CloudSave::state());
}

namespace {

// Builds the body in the coordinates of the 280 by 380 fill. The popup component is added first
// because the taps need it as their target.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSavePromotionPopup>();
    engine::GameObject& body = *FramedRootPart(root, PopupScheme::Size::Medium, 280, 380)->gameObject();
    CloseButtonPart(body, *popup, nullptr);
    popup->_headline = LabelPart(body, "Headline", 240, 30, {0.0f, 165.0f, 0.0f});
    popup->_subline = LabelPart(body, "Subline", 240, 36, {0.0f, 132.0f, 0.0f});
    popup->_skyline = SpritePart(body, "Skyline", 280, 60, 2, {0.0f, 85.0f, 0.0f});
    engine::ui::Sprite* banner = SpritePart(body, "Banner", 200, 40, 3, {0.0f, 85.0f, 0.0f});
    popup->_banner = banner;
    // Both lines are children of the banner and move with it. Each is 18 high, at 9 and -9, so
    // they meet without overlapping.
    popup->_bannerTopLabel = LabelPart(*banner->gameObject(), "BannerTop", 180, 18, {0.0f, 9.0f, 0.0f});
    popup->_bannerBottomLabel = LabelPart(*banner->gameObject(), "BannerBottom", 180, 18, {0.0f, -9.0f, 0.0f});
    engine::GameObject& layout = *uitemplate::Part(body, "CellLayout", {0.0f, 10.0f, 0.0f});
    ProgressCellsPart(layout, popup->_cells, 36.0f, 36.0f);
    for (size_t i = 0; i < ProgressCells::kCells; ++i) {
        // Repeats the top and spacing given to ProgressCellsPart above; change them together or
        // the backgrounds and icons drift away from their texts. At 36 high and 36 apart, the
        // backgrounds touch each other.
        const float y = 36.0f - 36.0f * static_cast<float>(i);
        engine::ui::Sprite* background =
            SpritePart(layout, "CellBackground" + std::to_string(i), 240, 36, 2, {0.0f, y, 0.0f});
        popup->_cells.backgrounds[i] = background->gameObject();
        popup->_cells.icons[i] = FittedIconPart(layout, "CellIcon" + std::to_string(i), 24, 5, {-100.0f, y, 0.0f});
    }
    engine::ui::Label* link = LabelPart(body, "MoreInformation", 200, 24, {0.0f, -95.0f, 0.0f});
    popup->_subtext = link;
    // A bare label takes no taps, so it gets a collider of its own size and a click event in place
    // of a full button.
    link->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(link);
    link->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<CloudSavePromotionPopup&>(c).MoreInformationClicked(); },
        "CloudSavePromotionPopup.MoreInformationClicked");
    // ButtonPart hands the label back through a plain pointer, which is then stored in the popup's
    // reference for SetupBasic to colour and fill.
    engine::ui::Label* label = nullptr;
    ButtonPart(
        body, *popup, "LoadButton", {0.0f, -140.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSavePromotionPopup&>(c).ButtonClicked(); },
        "CloudSavePromotionPopup.ButtonClicked", &label);
    popup->_buttonLabel = label;
}

} // namespace

// Uses the same screen name the popup is closed by in ButtonClicked, so the two stay in step.
std::string CloudSavePromotionPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_PROMOTION_POPUP);
}

void CloudSavePromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
