/*
 * Builds the missions page, refreshes it on each showing and runs the sequence that follows a
 * completed mission. Init makes the top and the progress dots, measures the cell height and starts
 * the two cell slots, whose cells report back through OnMissionCellAnimationComplete. That starts
 * MissionCompleteAnimation, which bounces a dot and, for a finished set, slides in the next one.
 * The completeAnimationRunning flag links this sequence to Hide, which has to know whether it was
 * cut off before it could queue the celebration popup.
 */
#include "ui/rewards/challenges/missions/MissionsPage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "localization/Localized.h"
#include "startup/AppRefreshHandler.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/rewards/challenges/missions/MissionCell.h"
#include "ui/rewards/challenges/missions/MissionSetProgress.h"

#include <algorithm>
#include <cmath>

namespace {

using Localization::Localized;

// The controller is looked up after the wait, so the popup goes to the one that exists in the next
// frame.
engine::Routine QueueCelebrationNextFrame() {
    co_yield {};
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->QueuePopup(UIScreens::CELEBRATION_POPUP);
}

} // namespace

ENGINE_REMAP_REFERENCES(MissionsPage, Page)

engine::GameObject* MissionsPage::CreateTemplate() {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    auto* page = NewTemplate<MissionsPage>("MissionsPage");
    engine::GameObject* root = page->gameObject();
    for (int i = 0; i < 2; ++i) {
        // Both layouts sit at the same place, so the arriving set comes to rest exactly where the
        // leaving one was.
        engine::GameObject* cells = Part(*root, "Cells" + std::to_string(i), {0.0f, -50.0f, 0.0f});
        auto* layout = cells->AddComponent<UI::Generic::Layout::VerticalLayout>();
        layout->padding = 10;
        page->_missionCellLayouts[static_cast<size_t>(i)] = layout;
    }
    engine::GameObject* templates = Part(*root, "Templates");
    page->_topPrefab = KeepTemplate(*templates, PageTop::CreateTemplate());
    page->_missionCellPrefab = KeepTemplate(*templates, MissionCell::CreateTemplate());
    page->_missionSetProgressPrefab = KeepTemplate(*templates, MissionSetProgress::CreateTemplate());
    return root;
}

// Shares what is left under the top among the three cells, rounding up: a page of 400 with padding
// 10 and a top of 100 leaves 280, or 93.33 each, which gives 94. The three cells together can thus
// be up to two units taller than the space.
int32_t MissionsPage::CalculateCellHeight(float pageHeight, int32_t padding, float topHeight) {
    return static_cast<int32_t>(std::ceil((pageHeight - 2.0f * static_cast<float>(padding) - topHeight) /
                                          static_cast<float>(MISSION_COUNT_IN_SET)));
}

std::string MissionsPage::MultiplierText(int32_t completedSets) {
    return "x" + std::to_string(std::min(completedSets, MAX_MULTIPLIER));
}

MissionSetProgress* MissionsPage::missionSetProgress() const {
    return _made.setProgress.get();
}

// ---- set-up

void MissionsPage::Init(engine::ui::Widget& pageGuideWidget) {
    // The top has to exist before the payload is applied and before its slot can take the progress
    // dots. The payload is kept, so later refreshes replace its texts and reuse the colours.
    MakeTop(_topPrefab, _made.top);
    const UI::ColorData& palette = UI::ColorData::instance();
    _made.topPayload.mainTitle = Localized("MISSIONS_TITLE");
    _made.topPayload.subTitle =
        LocalizedFormat::Format(Localized("MISSION_SET"), PlayerSave::missionSetCompletedCount());
    _made.topPayload.mainColor = palette.midnight;
    _made.topPayload.subTitleColor = palette.boston;
    _made.topPayload.splatColor = palette.lime;
    _made.topPayload.splatShadowColor = palette.christi;
    _made.topPayload.multiplierText = MultiplierText(PlayerSave::missionSetCompletedCount());
    _made.topPayload.topSplatType = PageTop::TopSplatType::Star;
    if (PageTop* top = _made.top.get()) {
        top->Setup(_made.topPayload);
        engine::GameObject* made = top->MakeSlotItem([this](engine::GameObject& slot) -> engine::GameObject* {
            if (!_missionSetProgressPrefab) return nullptr;
            engine::GameObject* progress = engine::Instantiate(_missionSetProgressPrefab.get(), slot.transform());
            progress->SetActive(true);
            return progress;
        });
        if (made) _made.setProgress = made->GetComponent<MissionSetProgress>();
    }
    pageGuideWidget.ResetAndUpdateAnchors();
    TopAlign(pageGuideWidget);
    // Heights are read after the anchors and the alignment have been updated above. A missing
    // widget or layout counts as 0.
    const engine::ui::Widget* own = gameObject()->GetComponent<engine::ui::Widget>();
    const engine::GameObject* container = topContainer.get();
    const engine::ui::Widget* topWidget = container ? container->GetComponent<engine::ui::Widget>() : nullptr;
    const UI::Generic::Layout::Layout* layout = _missionCellLayouts[GetCurrentSetIndex()].get();
    _made.cellHeight = CalculateCellHeight(own ? static_cast<float>(own->height()) : 0.0f, layout ? layout->padding : 0,
                                           topWidget ? static_cast<float>(topWidget->height()) : 0.0f);
    challenges::MissionCellSets::CellSetup setup;
    setup.cellHeight = _made.cellHeight;
    setup.source = MissionCellPayload::Source::ChallengesScreen;
    _made.sets.StartFor(*this, _missionCellPrefab.get(), _missionCellLayouts, std::move(setup));
}

// ---- showing

void MissionsPage::Show() {
    _made.completeAnimationRunning = false;
    gameObject()->SetActive(true);
    // The records come first because the cells and the dot count below both read them. Settling
    // then clears up a slide that an earlier Hide interrupted.
    _made.sets.RefreshMissionInfos();
    _made.sets.RefreshCurrentCells();
    _made.sets.SettleCurrentCells();
    RefreshPageTitles(false);
    if (MissionSetProgress* progress = _made.setProgress.get())
        progress->ShowSetProgress(_made.sets.CompletedInCurrentSet(), false);
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::MissionSet);
}

void MissionsPage::Hide() {
    gameObject()->SetActive(false);
    // Has to run before the flag is cleared below. Hiding the page stops its routines, so a
    // sequence still running will not reach its own popup step, and the raised flag tells this
    // call to queue the popup instead.
    if (!AppRefreshHandler::refreshInProgress()) DisplayCelebrationPopupIfNeeded();
    _made.completeAnimationRunning = false;
}

FooterButton::FooterPayload MissionsPage::GetButtonPayload() const {
    return TabPayload("icon_missions", "MISSIONS_TITLE", Breadcrumb::BreadcrumbEvent::MissionSet);
}

void MissionsPage::RefreshPageTitles(bool useEffect) {
    const int32_t count = PlayerSave::missionSetCompletedCount();
    _made.topPayload.subTitle = LocalizedFormat::Format(Localized("MISSION_SET"), count);
    _made.topPayload.multiplierText = MultiplierText(count);
    PageTop* top = _made.top.get();
    if (!top) return;
    top->Setup(_made.topPayload);
    // Above the maximum, Setup has already shown the capped text, and the uncapped count must not
    // replace it.
    if (count > MAX_MULTIPLIER) return;
    top->UpdateMultiplierText("x" + std::to_string(count), useEffect);
}

void MissionsPage::DisplayCelebrationPopupIfNeeded() {
    // The popup needs a count at least two above the number of basic missions: if that number were
    // 10, 12 would be the first to pass.
    if (PlayerSave::missionSetCompletedCount() <= MissionsManager::GetNumberOfBasicMission() + 1) return;
    if (!_made.completeAnimationRunning) {
        // With no sequence running, a single live cell whose mission was not skipped is enough to
        // hold the popup back. Handles whose cell is gone are ignored.
        const bool anyNotSkipped =
            std::any_of(currentCells().begin(), currentCells().end(),
                        [](const engine::Ref<MissionCell>& cell) { return cell.get() && !cell->hasSkippedMission(); });
        if (anyNotSkipped) return;
    }
    // On the shared runner: the page is inactive now and its own routines stopped.
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(QueueCelebrationNextFrame());
}

// ---- set completion

void MissionsPage::OnMissionCellAnimationComplete(int32_t completedMissionsCount) {
    // On a hidden page the sequence is left out; the next Show sets the dots and cells from fresh
    // records anyway.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(MissionCompleteAnimation(completedMissionsCount));
}

engine::Routine MissionsPage::MissionCompleteAnimation(int32_t completedMissionsCount) {
    MissionSetProgress* progress = _made.setProgress.get();
    if (!progress) co_return;
    // A nonzero count means that the set goes on, so one dot bounces and the cells stay.
    if (completedMissionsCount != 0) {
        progress->BounceNextProgressDot(nullptr);
        co_return;
    }
    _made.completeAnimationRunning = true;
    const int32_t set = MissionsManager::Instance().currentMissionSet();
    const float bounce = progress->GetBounceDuration();
    progress->BounceNextProgressDot(nullptr);
    co_yield engine::WaitForSecondsRealtime{bounce};
    // Fetched again because the object may have gone during the wait; the same holds for the
    // lookup after the slides.
    if (MissionSetProgress* p = _made.setProgress.get()) p->BounceReward();
    co_yield engine::WaitForSecondsRealtime{bounce};
    if (set < MissionsManager::GetNumberOfBasicMission() + 1) {
        if (PageTop* top = _made.top.get()) {
            top->PlayMultiplierAnimations();
            co_yield engine::WaitForSecondsRealtime{top->GetMultiplierAnimationDuration()};
        }
    }
    // The new cells are built from the records that the other slot already holds, and the slots
    // swap inside this call. The refresh below writes by the current slot, so running it before
    // the swap would overwrite the finished set's records instead of the new set's.
    _made.sets.AnimateNewMissionSet(*this, _cellAnimationDelay, _cellAnimationDuration);
    co_yield engine::WaitForSecondsRealtime{GetTotalMissionCellAnimationTime()};
    _made.sets.RefreshMissionInfos();
    RefreshPageTitles(false);
    if (MissionSetProgress* p = _made.setProgress.get()) p->ShowSetProgress(0, true);
    // Lowered before the popup is queued, so that a Hide from here on does not take the sequence
    // for interrupted and queue a second one.
    _made.completeAnimationRunning = false;
    if (PlayerSave::missionSetCompletedCount() > MissionsManager::GetNumberOfBasicMission() + 1)
        if (UIScreenController* controller = UIScreenController::Instance())
            controller->QueuePopup(UIScreens::CELEBRATION_POPUP);
}
