/*
 * Turns the award manager's sorted awards into list cells and feeds them to a recycling scroll
 * view. Init builds the adapter over the screen's own cell vector; Show, GainFocus, the login
 * event and FacebookStatusChanged lead to RefreshAwards, which rebuilds that vector and hands the
 * adapter to the view again. The adapter then builds or reuses one container for a cell and fills
 * it by cell type. Hide and FacebookLoginClicked record the first visible index, and a later
 * refresh scrolls back to it when nothing is collectable.
 */
#include "ui/rewards/awards/AwardsScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/awards/Award.h"
#include "progression/awards/AwardsManager.h"
#include "progression/hooks/SocialNetwork.h"
#include "social/SocialManager.h"
#include "startup/HouseKeeper.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/ListTitleComponentHelper.h"
#include "ui/framework/list/SafeAreaList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/menus/settings/FacebookLoginStart.h"
#include "ui/rewards/awards/AwardCellHelper.h"
#include "ui/rewards/awards/AwardComponents.h"

namespace {

using UI::AwardCell;
using UI::AwardCellReferences;
using UI::AwardCellType;

using Localization::Localized;

} // namespace

// ---- the adapter

int32_t AwardsScreen::AwardListAdapter::GetModelType(int32_t index) {
    // The cell type doubles as the model type, because a container is built from one prefab and
    // keeps a helper reference for that type only. A negative or too large index makes at() throw
    // instead of reading past the vector.
    return static_cast<int32_t>(_content->at(static_cast<size_t>(index)).cellType);
}

std::shared_ptr<UI::TScrollView::Container>
AwardsScreen::AwardListAdapter::GetContainer(std::shared_ptr<UI::TScrollView::Container> container, int32_t dataIndex,
                                             bool isMeasurePass) {
    const AwardCell& cell = _content->at(static_cast<size_t>(dataIndex));
    // Only a new container looks up its helper component; a reused one still has it in
    // controlComponent.
    if (!container) {
        const engine::GameObject* prefab = nullptr;
        switch (cell.cellType) {
        case AwardCellType::Title:
            prefab = _screen._titlePrefab.get();
            break;
        case AwardCellType::Award:
            prefab = _screen._awardPrefab.get();
            break;
        case AwardCellType::FinishedAward:
            prefab = _screen._finishedAwardPrefab.get();
            break;
        case AwardCellType::Spacer:
            prefab = _screen._spacerPrefab.get();
            break;
        }
        // A prefab that was never assigned yields no container, and the caller gets null.
        if (!prefab) return nullptr;
        container = std::make_shared<UI::TScrollView::Container>(*prefab);
        engine::GameObject* instance = container->prefabInstance.get();
        // Spacers have nothing to fill, so no references are stored for them and the any_cast
        // further down gives null.
        if (cell.cellType != AwardCellType::Spacer && instance) {
            AwardCellReferences references;
            if (cell.cellType == AwardCellType::Title)
                references.awardTitleHelper = instance->GetComponent<ListTitleComponentHelper>();
            else if (cell.cellType == AwardCellType::Award)
                references.awardCellHelper = instance->GetComponent<AwardCellHelper>();
            else
                references.awardFinishedCellHelper = instance->GetComponent<AwardFinishedCellHelper>();
            container->controlComponent = references;
        }
    }
    // A measure pass gets the container unfilled: a new one has the prefab's look, a reused one
    // still shows its previous content.
    if (isMeasurePass) return container;
    const auto* references = std::any_cast<AwardCellReferences>(&container->controlComponent);
    if (!references) return container;
    switch (cell.cellType) {
    case AwardCellType::Title:
        if (ListTitleComponentHelper* title = references->awardTitleHelper.get())
            title->Setup(Localized("AWARDS_TITLE"), UI::ColorData::instance().midnight, 300, -1);
        break;
    case AwardCellType::Award:
        if (AwardCellHelper* row = references->awardCellHelper.get()) row->InitCell(cell.award, &_screen);
        break;
    case AwardCellType::FinishedAward:
        if (AwardFinishedCellHelper* row = references->awardFinishedCellHelper.get()) row->InitCell(cell.award);
        break;
    case AwardCellType::Spacer:
        break;
    }
    return container;
}

// ---- the screen

ENGINE_REMAP_REFERENCES(AwardsScreen, UIScreen)

void AwardsScreen::Init() {
    _rows.adapter = std::make_shared<AwardListAdapter>(&_rows.cells, *this);
    // The flag keeps a repeated Init from insetting the panel a second time. It stays false while
    // the safe area is unrestricted.
    if (_rows.hasSetSafeAreaOffsetsIfNecessary || !Utilities::SafeArea::IsRestricted()) return;
    _rows.hasSetSafeAreaOffsetsIfNecessary = true;
    if (engine::ui::Widget* panel = _scrollPanel.get()) SafeAreaList::Inset(*panel);
}

void AwardsScreen::Show() {
    if (engine::ui::Widget* panel = _scrollPanel.get()) panel->UpdateAnchors();
    // A login or logout while the list shows changes which rows are locked.
    if (SocialManager* social = SocialManager::existing())
        _rows.loginChanged = social->facebookStateChanged.Subscribe([this] { RefreshAwards(); });
    RefreshAwards();
}

void AwardsScreen::GainFocus() {
    if (engine::ui::Widget* panel = _scrollPanel.get()) panel->UpdateAnchors();
    RefreshAwards();
}

// Answers 0, the index of the top spacer, when the view is missing or has no visible container.
int32_t AwardsScreen::FirstVisibleIndex() const {
    const UI::TScrollView::ScrollView* view = _awardListView.get();
    const UI::TScrollView::Container* first = view ? view->GetFirstVisibleContainerOnScreen() : nullptr;
    return first ? first->positionIndex : 0;
}

void AwardsScreen::Hide() {
    _rows.loginChanged.reset();
    // Taken before the popup check, so the position is kept even when a popup is what covers the
    // screen.
    _rows.hiddenAt = FirstVisibleIndex();
    const UIScreenController* controller = UIScreenController::Instance();
    if (controller && controller->isShowingPopup()) return;
    AwardsManager* manager = AwardsManager::existing();
    if (!manager) return;
    bool collectible = false;
    for (const auto& award : manager->GetSortedListAwards(collectible))
        if (award->isInPreview()) award->SetIsInPreview(false);
}

// Rebuilds the cells in place, because the adapter holds a pointer to this very vector. Two fixed
// cells come first, so the first award is cell 2 and the fifth is cell 6. Without a manager only
// those two remain and the result is false.
bool AwardsScreen::SetListContent() {
    _rows.cells.clear();
    bool collectible = false;
    AwardsManager::AwardList awards;
    if (AwardsManager* manager = AwardsManager::existing()) awards = manager->GetSortedListAwards(collectible);
    _rows.cells.push_back({AwardCellType::Spacer, nullptr});
    _rows.cells.push_back({AwardCellType::Title, nullptr});
    for (const auto& award : awards) {
        // A finished award still in preview keeps the full row; once Hide has cleared the mark,
        // the next refresh gives it the compact one.
        const bool finished = award->awardState() == AwardState::Finished && !award->isInPreview();
        _rows.cells.push_back({finished ? AwardCellType::FinishedAward : AwardCellType::Award, award});
    }
    return collectible;
}

void AwardsScreen::RefreshAwards() {
    _rows.hasCollectable = SetListContent();
    UI::TScrollView::ScrollView* view = _awardListView.get();
    if (!view || !_rows.adapter) return;
    view->SetAdapter(_rows.adapter);
    // hiddenAt starts at 0, so a first visit selects the top spacer. The index names a position,
    // not an award: if the sorting has changed, another award may stand there.
    if (!_rows.hasCollectable) view->SetSelection(_rows.hiddenAt, UI::TScrollView::ContainerPivot::Top, 0.0f);
}

// ---- the social login of locked awards

void AwardsScreen::FacebookLoginClicked() {
    if (menus::StartFacebookLogin(*this, _rows.facebookLoginRunning))
        if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
    // Saved whether or not a login was started, so that the refresh after the login's result can
    // return to this row.
    _rows.hiddenAt = FirstVisibleIndex();
}

void AwardsScreen::OnFacebookLoginResult(bool loggedIn) {
    // The flag lets one login report failure once: it is cleared below, so a second failed result
    // returns here.
    if (loggedIn || !_rows.facebookLoginRunning) return;
    _rows.facebookLoginRunning = false;
    FacebookSlideIn::QueueFailedFor(*this);
}

void AwardsScreen::FacebookStatusChanged(bool success) {
    if (success) {
        FacebookSlideIn::QueueSucceededUnlessPaidOut();
    } else if (_rows.facebookLoginRunning) {
        OnFacebookLoginResult(false);
    }
    HouseKeeper::SetFacebookPayoutActionToDefault();
    // Success does not pass through OnFacebookLoginResult, so the flag is cleared here for both
    // outcomes, before the rows are rebuilt.
    _rows.facebookLoginRunning = false;
    RefreshAwards();
}
