/*
 * Drives the tournament standings for whichever behaviour hosts them: it picks what to show, fills
 * a recycled list with rows and reacts to tournament news. Showing the content subscribes to
 * changes, marks it as loading, applies the current state and asks the manager for data; the
 * change event then ends the loading, reapplies the state, rebuilds the rows and scrolls to the
 * local player. The row vector is shared by pointer with the list adapter, so the adapter sees
 * each rebuild but must be notified to rebind its views. A flag on the screen controller marks a
 * payout that has just happened; while it is set, loading is skipped, and the post-payout routines
 * refresh the list and animate the medal.
 */
#include "ui/tournament/ZurEraStandingsHost.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/extensions/UIExtensionsModels.h"
#include "foundation/utilities/time/CDateTime.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/countries/CountryManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/extensions/WidgetUtils.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/AdapterRows.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/tournament/ZurEraCells.h"
#include "ui/tournament/ZurEraStateHelpers.h"
#include "ui/tournament/ZurEraText.h"

#include <any>

namespace ZurEra::UI {

namespace {

using ::UI::TScrollView::Container;

// What a row view keeps of its template's scripts.
struct ZurEraCellReferences {
    // At most one of these is set, the one matching the type of the row the view was first made
    // for; space and button rows leave all three null.
    RankHeader* rankHeaderScript = nullptr;
    ZurEraEmptyCell* zurEraEmptyCellScript = nullptr;
    ZurEraPlayerCell* zurEraPlayerCellScript = nullptr;
    // The row the view is bound to now.
    int32_t boundIndex = -1;
};

// Null while no controller is instanced, so callers test the result before reading the payout
// flag.
UIScreenController* Screens() {
    return UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
}

// Without a controller this is false, which sends the callers down the ordinary loading path.
bool JustPaidOut() {
    UIScreenController* screens = Screens();
    return screens && screens->justPaidOutZurEra;
}

using refparts::SetActive;

} // namespace

// ---- adapter

ZurEraListAdapter::ZurEraListAdapter(std::vector<ZurEraCell>& rows, engine::GameObject* playerPrefab,
                                     engine::GameObject* rankHeaderPrefab, engine::GameObject* spacePrefab,
                                     engine::GameObject* emptyCell)
    : _rows(&rows), _playerPrefab(playerPrefab), _rankHeaderPrefab(rankHeaderPrefab), _spacePrefab(spacePrefab),
      _emptyCell(emptyCell) {}

// Sorts rows into view kinds. The range test also guards the indexing below it: with 10 rows,
// index 10 or -1 answers PLAYER_PREFAB instead of reading outside the vector.
int32_t ZurEraListAdapter::GetModelType(int32_t index) {
    if (index < 0 || index >= GetDataEntryCount()) return PLAYER_PREFAB;
    switch ((*_rows)[static_cast<size_t>(index)].cellType) {
    case ZurEraCellType::HEADER:
        return RANK_PREFAB;
    case ZurEraCellType::SPACE_CELL:
        return SPACE_CELL;
    case ZurEraCellType::EMPTY_CELL:
        return EMPTY_CELL;
    case ZurEraCellType::FACEBOOK_BUTTON:
        return FACEBOOK_BUTTON;
    default:
        return PLAYER_PREFAB;
    }
}

// Keeps the address of the vector, not a copy, so the caller's list must stay alive as long as the
// adapter reads it.
void ZurEraListAdapter::SetNewDataList(std::vector<ZurEraCell>& rows) {
    _rows = &rows;
    NotifyDataSetChanged(0);
}

// Makes a view when none is handed in, then binds it to the row either way. The index is not
// checked here, so it must be within the list.
std::shared_ptr<Container> ZurEraListAdapter::GetContainer(std::shared_ptr<Container> container, int32_t dataIndex,
                                                           bool isMeasurePass) {
    ZurEraCell& row = (*_rows)[static_cast<size_t>(dataIndex)];
    // The scripts are looked up once, when the view is made. A view reused for another kind of row
    // would find that row's script null and keep its old content, so reuse has to stay within the
    // kinds GetModelType gives.
    if (!container) {
        engine::GameObject* prefab = _playerPrefab;
        switch (row.cellType) {
        case ZurEraCellType::HEADER:
            prefab = _rankHeaderPrefab;
            break;
        case ZurEraCellType::SPACE_CELL:
            prefab = _spacePrefab;
            break;
        case ZurEraCellType::EMPTY_CELL:
            prefab = _emptyCell;
            break;
        // Any other type, the Facebook button's included, is built from the player prefab.
        default:
            break;
        }
        container = ::UI::TScrollView::NewRowView(prefab, [&row](engine::GameObject& instance) {
            ZurEraCellReferences refs;
            if (row.cellType == ZurEraCellType::HEADER) refs.rankHeaderScript = instance.GetComponent<RankHeader>();
            if (row.cellType == ZurEraCellType::EMPTY_CELL)
                refs.zurEraEmptyCellScript = instance.GetComponent<ZurEraEmptyCell>();
            if (row.cellType == ZurEraCellType::PLAYER)
                refs.zurEraPlayerCellScript = instance.GetComponent<ZurEraPlayerCell>();
            return refs;
        });
        if (!container) return nullptr;
        if (row.cellType == ZurEraCellType::PLAYER && container->prefabInstance.get()) {
            // A recycled view no longer refreshes the row it showed.
            std::weak_ptr<Container> weak = container;
            container->onRecycleContainer = [this, weak] {
                auto held = weak.lock();
                if (!held) return;
                auto* refs = std::any_cast<ZurEraCellReferences>(&held->controlComponent);
                // The list may have been rebuilt shorter since the view was bound: a view bound to
                // row 12 of a list that now holds 8 must not touch it.
                if (!refs || refs->boundIndex < 0 || refs->boundIndex >= GetDataEntryCount()) return;
                (*_rows)[static_cast<size_t>(refs->boundIndex)].OnUpdateCell = nullptr;
                // Back to -1 so that a second recycle without a new binding in between clears
                // nothing.
                refs->boundIndex = -1;
            };
        }
    }
    // The pointer form of any_cast gives null rather than throwing when the container holds
    // something else; such a view is returned unbound.
    auto* refs = std::any_cast<ZurEraCellReferences>(&container->controlComponent);
    if (!refs) return container;
    switch (row.cellType) {
    case ZurEraCellType::HEADER:
        if (refs->rankHeaderScript) refs->rankHeaderScript->InitHeader(row.rank, row.bestScore);
        break;
    case ZurEraCellType::PLAYER:
        if (ZurEraPlayerCell* cell = refs->zurEraPlayerCellScript) {
            // GetPlayerScriptFromList finds the local player's cell through this pointer, so a row
            // that has never been bound cannot be found there.
            row.zurEraPlayerCellScript = cell;
            cell->player = row.player;
            cell->useDarkColour = row.useDarkColour;
            cell->rank = row.rank;
            cell->isLocalUser = row.isLocalUser;
            cell->Refresh();
            // A measuring pass fills the cell in as well, but must not claim the row: only a real
            // binding hooks up live updates and records the index that recycling uses to unhook
            // them.
            if (!isMeasurePass) {
                row.OnUpdateCell = [cell] { cell->Refresh(); };
                refs->boundIndex = dataIndex;
            }
        }
        break;
    case ZurEraCellType::EMPTY_CELL:
        if (refs->zurEraEmptyCellScript) refs->zurEraEmptyCellScript->InitCell(row.rank);
        break;
    default:
        break;
    }
    return container;
}

// ---- host

void ZurEraStandingsHost::InitContent() {
    if (engine::ui::Widget* promotion = parts._facebookLoginContent.get()) promotion->gameObject()->SetActive(false);
    SetListContent();
    // The adapter is given the host's own vector, so SetListContent can refill it in place later
    // without making a new adapter.
    _standings._adapter = std::make_shared<ZurEraListAdapter>(_standings._contentList, parts._playerPrefab.get(),
                                                              parts._rankHeaderPrefab.get(), parts._spaceCell.get(),
                                                              parts._emptyCell.get());
    // Gives null when the prefab or its container is absent; the banner or result element is then
    // left unset, and users of the banner check for that.
    auto place = [](engine::GameObject* prefab, engine::GameObject* container) -> engine::GameObject* {
        if (!prefab || !container) return nullptr;
        engine::GameObject* instance = engine::Instantiate(prefab, container->transform());
        if (instance) Tessal::Common::Extensions::TransformExtensions::Reset(instance->transform());
        return instance;
    };
    if (engine::GameObject* banner = place(parts._normalStatePrefab.get(), parts._normalStateContainer.get()))
        _standings._normalStateHelper =
            engine::Ref<ZurEraNormalStateHelper>(banner->GetComponent<ZurEraNormalStateHelper>());
    _standings._resultStateElement = place(parts._resultStatePrefab.get(), parts._resultStateContainer.get());
}

void ZurEraStandingsHost::ShowContent() {
    // Subscribing comes before the refresh further down, so that a change raised during that call
    // is not missed.
    _standings._tournamentChanged = ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [this](const TournamentChangedEventArgs&) { TournamentChanged(); });
    if (IManager* manager = ZurEraRoot::manager())
        _standings._playerChanged = manager->playerInfoChanged().Subscribe(
            [this](const PlayerInfoChangedEventArgs& args) { OnPlayerChanged(args); });
    _standings._resumed = UIScreenController::OnApplicationResumed.Subscribe([this] { OnApplicationResumed(); });
    // Must be set before SetCurrentState: with no tournament held, it selects the loading look
    // instead of the try-again or maintenance one.
    _standings._isLoading = true;
    SetCurrentState();
    const bool paidOut = JustPaidOut();
    // Right after a payout the overlay, the request and the scroll are all left out;
    // RefreshAdapterListDelayed does the scrolling for that case.
    if (!paidOut) {
        SetActive(parts.loadingOverlay, true);
        RefreshOrFetchNewTournament();
    }
    SetScreenTop_UI();
    if (::UI::TScrollView::ScrollView* view = parts._zurEraListView.get(); view && _standings._adapter)
        view->SetAdapter(_standings._adapter);
    if (!paidOut) ScrollToMyPosition();
}

void ZurEraStandingsHost::HideContent() {
    _standings._tournamentChanged.reset();
    _standings._playerChanged.reset();
    _standings._resumed.reset();
    HideLoadingOverlay();
    // Cleared on leaving, so the next showing loads in the ordinary way even if the medal routine
    // never ran.
    if (UIScreenController* screens = Screens()) screens->justPaidOutZurEra = false;
    DestroyMaintenanceCharacterModel();
}

void ZurEraStandingsHost::HideLoadingOverlay() {
    SetActive(parts.loadingOverlay, false);
}

// The rows depend on _currentState, so after a change of state SetCurrentState has to run before
// this.
void ZurEraStandingsHost::SetListContent() {
    ZurEraListContent::SetListContent(_standings._contentList, _standings._currentState, ZurEraRoot::manager(),
                                      _standings._myPlayer, [this](bool& added) { AddFacebookButtonAfterMe(added); });
}

// Searches bound cells, not players: null means there is no adapter or the local player's row has
// not been given a view yet.
ZurEraPlayerCell* ZurEraStandingsHost::GetPlayerScriptFromList() const {
    if (!_standings._adapter) return nullptr;
    for (const ZurEraCell& row : _standings._adapter->dataList())
        if (row.zurEraPlayerCellScript && row.zurEraPlayerCellScript->isLocalUser) return row.zurEraPlayerCellScript;
    return nullptr;
}

// Selects a row POSITION_OFFSET_IN_LIST places above the player's own, so that some rows before it
// stay in view. A player too near the top for that leaves the list where it is.
void ZurEraStandingsHost::ScrollToMyPosition() {
    const int32_t index = GetMyIndexInTheList();
    if (index - POSITION_OFFSET_IN_LIST < 0) return;
    ::UI::TScrollView::ScrollView* view = parts._zurEraListView.get();
    if (!view) return;
    ::UI::TScrollView::Container* first = view->GetFirstVisibleContainerOnScreen();
    if (!first) return;
    engine::ui::Panel* panel = view->rootPanel();
    const float clipHeight = panel ? panel->baseClipRegion().w : 0.0f;
    // The offset is half the clip height less one row, taking the first visible row as the
    // measure: a clip 600 high with rows of 80 gives 300 - 80 = 220.
    view->SetSelection(index - POSITION_OFFSET_IN_LIST, ::UI::TScrollView::ContainerPivot::Top,
                       clipHeight / 2.0f - first->height);
}

void ZurEraStandingsHost::OnPlayerChanged(const PlayerInfoChangedEventArgs& args) {
    if (!args.player) return;
    // Players are matched by public key, not by pointer, since the event may bring a new object
    // for the same player. Only the first match is replaced, and the rows keep their order.
    for (ZurEraCell& row : _standings._contentList)
        if (row.player && row.player->publicKey() == args.player->publicKey()) {
            row.player = args.player;
            row.UpdateCell();
            return;
        }
}

// Ties the top of the scroll panel to the block the current state shows, so the list's extent
// follows it.
void ZurEraStandingsHost::SetTopAnchor(engine::GameObject* target, float offset) {
    engine::ui::Widget* panel = parts._scrollPanel.get();
    if (!panel) return;
    panel->topAnchor.Set(target ? target->transform() : nullptr, 0.0f, offset);
    panel->ResetAndUpdateAnchors();
}

// Changes the absolute part only; the anchor's target and relative position stay as they were.
void ZurEraStandingsHost::SetBottomOffset(engine::ui::Widget* panel, float offset) {
    if (!panel) return;
    panel->bottomAnchor.absolute = offset;
    panel->ResetAndUpdateAnchors();
}

// Chooses among three cases in order: a held tournament wins, even during maintenance; then the
// offline panel, if still loading or no maintenance is active; maintenance comes last. So with no
// tournament and maintenance active, the offline panel shows while loading, and the maintenance
// lines appear once _isLoading is false and this runs again.
void ZurEraStandingsHost::SetCurrentState() {
    // Done for every state, so the model cannot outlast maintenance; the maintenance branch asks
    // for a new one.
    DestroyMaintenanceCharacterModel();
    IManager* manager = ZurEraRoot::manager();
    if (manager && manager->tournament()) {
        const bool results = ZurEraRewardHelper::ShouldShowResults();
        _standings._currentState = results ? ZurEraStates::Results : ZurEraStates::Normal;
        SetTopAnchor(parts._normalStateContainer.get(),
                     static_cast<float>(results ? SCROLL_PANEL_RESULTS_OFFSET : SCROLL_PANEL_NORMAL_OFFSET));
        SetActive(parts._resultStateContainer, results);
        // Results keep the normal container active too; they differ by the extra result container
        // and the scroll panel's offset.
        SetActive(parts._normalStateContainer, true);
        SetActive(parts._offlineState, false);
        if (ZurEraNormalStateHelper* banner = _standings._normalStateHelper.get()) banner->InitNormalState();
    } else if (_standings._isLoading || !ZurEraMaintenance::IsActive()) {
        _standings._currentState = ZurEraStates::Offline;
        SetTopAnchor(parts._offlineState.get(), static_cast<float>(SCROLL_PANEL_NORMAL_OFFSET));
        SetActive(parts._resultStateContainer, false);
        SetActive(parts._normalStateContainer, false);
        SetActive(parts._offlineState, true);
        if (engine::GameObject* offline = parts._offlineState.get())
            if (auto* panel = offline->GetComponentInChildren<ZurEraOfflineStateHelper>(true)) {
                const auto look = _standings._isLoading ? ZurEraOfflineStateHelper::OfflineState::Loading
                                                        : ZurEraOfflineStateHelper::OfflineState::TryAgain;
                // The panel takes either kind of host in its own slot, and the other slot is null.
                if (isGameOverTab())
                    panel->SetState(look, nullptr, this);
                else
                    panel->SetState(look, this, nullptr);
            }
    } else {
        _standings._currentState = ZurEraStates::OfflineMaintenance;
        SetActive(parts._resultStateContainer, false);
        SetActive(parts._normalStateContainer, false);
        SetActive(parts._offlineState, false);
        SetMaintenanceLabels();
        CreateMaintenanceCharacterModel();
    }
    // Exactly one of the two global roots is asked to be active, whichever branch ran.
    const bool maintenance = _standings._currentState == ZurEraStates::OfflineMaintenance;
    SetActive(parts._globalStateMaintenance, maintenance);
    SetActive(parts._globalStateNormal, !maintenance);
}

void ZurEraStandingsHost::RefreshOrFetchNewTournament() {
    ZurEraRewardHelper::RefreshPendingResults();
    IManager* manager = ZurEraRoot::manager();
    if (!manager) return;
    const ITournament* tournament = manager->tournament();
    // MinValue stands for no fetch time. It is ruled out explicitly because it lies before any
    // current time and would otherwise pass the test for being due. The next tournament is fetched
    // only if that time has passed and the held one has its result; in every other case the held
    // data is refreshed.
    const DateTime next = manager->nextTournamentFetchTime();
    if (tournament && next != DateTime::MinValue() && next < Tessal::CDateTime::UtcNow() && tournament->hasResult())
        manager->FetchNextTournament();
    else
        manager->RefreshTournament();
}

void ZurEraStandingsHost::TournamentChanged() {
    engine::GameObject* object = host().gameObject();
    // Events reaching a hidden host are dropped; showing it again starts a new load anyway.
    if (!object || !object->activeSelf() || !object->activeInHierarchy()) return;
    IManager* manager = ZurEraRoot::manager();
    // A change raised in mid-refresh is ignored, so the overlay and _isLoading stay until an event
    // arrives with the manager idle.
    if (manager && manager->isRefreshing()) return;
    _standings._isLoading = false;
    ZurEraRewardHelper::RefreshPendingResults();
    // Runs before the adapter refresh because the rows are built from the state it sets.
    SetCurrentState();
    RefreshAdapterIfDataChanged();
}

void ZurEraStandingsHost::RefreshAdapterIfDataChanged() {
    // No comparison is made: with an adapter, the rows are rebuilt and rebound every time.
    // Scrolling and hiding the overlay happen even without one.
    if (_standings._adapter) {
        SetListContent();
        _standings._adapter->SetNewDataList(_standings._contentList);
        SetScreenTop_UI();
    }
    ScrollToMyPosition();
    HideLoadingOverlay();
}

void ZurEraStandingsHost::OnApplicationResumed() {
    // Data may be stale after a pause, so this repeats the loading steps of ShowContent. The
    // subscriptions are still in place, and the answer comes in through TournamentChanged.
    _standings._isLoading = true;
    const bool paidOut = JustPaidOut();
    if (!paidOut) SetActive(parts.loadingOverlay, true);
    SetCurrentState();
    if (!paidOut) RefreshOrFetchNewTournament();
}

void ZurEraStandingsHost::SetScreenTop_UI() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    if (engine::ui::Label* title = parts._titleLabel.get()) {
        title->SetText(Text("ZURERA_TITLE"));
        title->SetColor(palette.midnight);
    }
    const Country country = CountryManager::instance().GetCurrentTournamentCountry();
    if (engine::ui::Label* name = parts._countryLabel.get()) {
        name->SetColor(palette.peacock);
        name->SetText(Tessal::Common::Extensions::StringExtensions::ToUpperInvariant(Text(country.displayNameID)));
    }
    if (engine::ui::Sprite* flag = parts._flagSprite.get()) flag->SetSpriteName(country.flag);
    // Aligned last, once the name and flag it lays out have been set.
    if (auto* layout = parts._countryLayout.get()) layout->Align();
}

void ZurEraStandingsHost::SetMaintenanceLabels() {
    std::string line1, line2, line3;
    ZurEraMaintenance::GetMessage(line1, line2, line3);
    if (engine::ui::Label* l = parts._maintenanceLabel1.get()) l->SetText(line1);
    if (engine::ui::Label* l = parts._maintenanceLabel2.get()) l->SetText(line2);
    if (engine::ui::Label* l = parts._maintenanceLabel3.get()) l->SetText(line3);
    if (auto* layout = parts._maintenanceLabelLayout.get()) layout->Align();
}

void ZurEraStandingsHost::CreateMaintenanceCharacterModel() {
    // One model at a time. The factory delivers through a callback, and the request carries the
    // generation counter that DestroyMaintenanceCharacterModel raises.
    if (_standings._maintenanceCharacter.get()) return;
    Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance();
    if (!factory) return;
    factory->GetSimpleScreenModel(
        Characters::CharacterId::slick, 0,
        [this](CharacterScreenController* character) { MaintenanceCharacterArrived(character); },
        Menus::PreviewOwner::Of(_standings._maintenanceCharacterGeneration));
}

void ZurEraStandingsHost::MaintenanceCharacterArrived(CharacterScreenController* character) {
    // A null delivery leaves no model held, so a later call may ask again.
    if (!character) return;
    _standings._maintenanceCharacter = engine::Ref<CharacterScreenController>(character);
    const Menus::UIModelController* models = Menus::UIModelController::Instance();
    engine::GameObject* anchor = models ? models->TutorialPopupAnchor.get() : nullptr;
    Tessal::WidgetUtils::PlaceModelUnderAnchor(character->transform(), anchor ? anchor->transform() : nullptr,
                                               MAINTENANCE_CHARACTER_LAYER);
    character->SetFreeze(0);
    ::UI::WidgetUtils::PositionModelOnSprite(parts._maintenanceCharacterGuide.get(), character->transform(), {0, 0, 0},
                                             {9, -165, 0}, {13, 13, 13});
}

void ZurEraStandingsHost::DestroyMaintenanceCharacterModel() {
    // Raised even when no model is held, because a request may still be under way: one made at
    // generation 3 finds the counter at 4 and no longer matches.
    ++*_standings._maintenanceCharacterGeneration;
    // It stands under the menu's model anchor, not under this view: it goes only when told.
    if (CharacterScreenController* character = _standings._maintenanceCharacter.get())
        engine::Destroy(character->gameObject());
    // Emptied so that CreateMaintenanceCharacterModel does not take the destroyed model for a live
    // one.
    _standings._maintenanceCharacter = {};
}

// The routines run on the hosting behaviour. At 60 frames a second the 5-frame wait takes about
// 0.08 seconds, so the list is normally rebound and scrolled well before the medal moves at 0.5.
void ZurEraStandingsHost::StartPostPayoutRoutines() {
    host().StartCoroutine(RefreshAdapterListDelayed(5));
    host().StartCoroutine(AnimateMedalAfterSeconds(0.5f));
}

engine::Routine ZurEraStandingsHost::RefreshAdapterListDelayed(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i)
        co_yield engine::WaitForEndOfFrame{};
    // Rebinds the rows as they stand, without building them again through SetListContent.
    if (_standings._adapter) _standings._adapter->SetNewDataList(_standings._contentList);
    ScrollToMyPosition();
    HideLoadingOverlay();
}

engine::Routine ZurEraStandingsHost::AnimateMedalAfterSeconds(float seconds) {
    // Cleared before the wait, so a resume during that half second already takes the ordinary
    // loading path.
    if (UIScreenController* screens = Screens()) screens->justPaidOutZurEra = false;
    co_yield engine::WaitForSeconds{seconds};
    if (GetMyIndexInTheList() < 0) co_return;
    // The cell is looked up after the wait, since the delayed list refresh may have bound the
    // player's row to a different view meanwhile.
    if (ZurEraPlayerCell* mine = GetPlayerScriptFromList()) mine->AnimateMedalIfNeeded();
}

} // namespace ZurEra::UI
