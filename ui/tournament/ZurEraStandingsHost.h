#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "tournament/IManager.h"
#include "tournament/Player.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/tournament/ZurEraCell.h"
#include "ui/tournament/ZurEraStateHelpers.h"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}
namespace UI::Generic::Layout {
class Layout;
}

namespace ZurEra::UI {

class ZurEraPlayerCell;

// Turns the standings' rows into recycled row views: player rows, rank headers,
// spacers and empty rows, each from its template. It reads the host's rows in place.
class ZurEraListAdapter : public ::UI::TScrollView::AbstractListAdapter {
public:
    static constexpr int32_t PLAYER_PREFAB = 0;
    static constexpr int32_t RANK_PREFAB = 1;
    static constexpr int32_t SPACE_CELL = 2;
    static constexpr int32_t EMPTY_CELL = 3;
    static constexpr int32_t FACEBOOK_BUTTON = 4;

    ZurEraListAdapter(std::vector<ZurEraCell>& rows, engine::GameObject* playerPrefab,
                      engine::GameObject* rankHeaderPrefab, engine::GameObject* spacePrefab,
                      engine::GameObject* emptyCell);

    int32_t GetDataEntryCount() override { return static_cast<int32_t>(_rows->size()); }
    std::shared_ptr<::UI::TScrollView::Container> GetContainer(std::shared_ptr<::UI::TScrollView::Container> container,
                                                               int32_t dataIndex, bool isMeasurePass) override;
    int32_t GetModelType(int32_t index) override;
    // Hands the rows over again after a rebuild and lets the list view redraw from entry 0.
    void SetNewDataList(std::vector<ZurEraCell>& rows);
    const std::vector<ZurEraCell>& dataList() const { return *_rows; }

private:
    std::vector<ZurEraCell>* _rows;
    engine::GameObject* _playerPrefab;
    engine::GameObject* _rankHeaderPrefab;
    engine::GameObject* _spacePrefab;
    engine::GameObject* _emptyCell;
};

// What the tournament screen and the game-over tournament tab share: the header,
// the banner or offline panel, the standings list and the maintenance view, the
// state chosen from the tournament, the data requests and the reactions to the
// tournament's changes. The host calls Init, Show and Hide at its own moments.
class ZurEraStandingsHost {
public:
    static constexpr int32_t NO_MEDAL_RANK_THRESHOLD = ZurEraListContent::NO_MEDAL_RANK_THRESHOLD;
    static constexpr int32_t SCROLL_PANEL_NORMAL_OFFSET = -5;
    static constexpr int32_t SCROLL_PANEL_RESULTS_OFFSET = -55;
    static constexpr int32_t POSITION_OFFSET_IN_LIST = 2;
    // The maintenance character stands on the menu models' own layer.
    static constexpr int32_t MAINTENANCE_CHARACTER_LAYER = 31;

    // The template's parts.
    struct Parts {
        engine::Ref<engine::ui::Label> _titleLabel;
        engine::Ref<engine::ui::Sprite> _flagSprite;
        engine::Ref<engine::ui::Label> _countryLabel;
        engine::Ref<::UI::Generic::Layout::Layout> _countryLayout;
        engine::Ref<engine::GameObject> _playerPrefab;
        engine::Ref<engine::GameObject> _rankHeaderPrefab;
        engine::Ref<engine::GameObject> _spaceCell;
        engine::Ref<engine::GameObject> _emptyCell;
        // The social login promotion; the template has none until the social screens land.
        engine::Ref<engine::ui::Widget> _facebookLoginContent;
        engine::Ref<engine::GameObject> _normalStateContainer;
        engine::Ref<engine::GameObject> _normalStatePrefab;
        engine::Ref<engine::GameObject> _resultStateContainer;
        engine::Ref<engine::GameObject> _resultStatePrefab;
        engine::Ref<engine::GameObject> _offlineState;
        engine::Ref<engine::GameObject> loadingOverlay;
        engine::Ref<::UI::TScrollView::ScrollView> _zurEraListView;
        // The list's frame: the state moves its top anchor, the promotion its bottom one.
        engine::Ref<engine::ui::Widget> _scrollPanel;
        engine::Ref<engine::GameObject> _globalStateNormal;
        engine::Ref<engine::GameObject> _globalStateMaintenance;
        engine::Ref<engine::ui::Label> _maintenanceLabel1;
        engine::Ref<engine::ui::Label> _maintenanceLabel2;
        engine::Ref<engine::ui::Label> _maintenanceLabel3;
        engine::Ref<::UI::Generic::Layout::Layout> _maintenanceLabelLayout;
        // Where the maintenance character stands.
        engine::Ref<engine::ui::Widget> _maintenanceCharacterGuide;
    };
    Parts parts;

    virtual ~ZurEraStandingsHost() = default;

    ZurEraStates currentState() const { return _standings._currentState; }
    bool isLoading() const { return _standings._isLoading; }
    const std::vector<ZurEraCell>& contentList() const { return _standings._contentList; }
    ZurEraNormalStateHelper* normalStateHelper() const { return _standings._normalStateHelper.get(); }
    engine::GameObject* resultStateElement() const { return _standings._resultStateElement.get(); }
    const std::shared_ptr<ZurEraListAdapter>& adapter() const { return _standings._adapter; }
    CharacterScreenController* maintenanceCharacter() const { return _standings._maintenanceCharacter.get(); }

    void SetListContent();
    int32_t GetMyIndexInTheList() const { return ZurEraListContent::GetMyIndexInTheList(_standings._contentList); }
    ZurEraPlayerCell* GetPlayerScriptFromList() const;
    void ScrollToMyPosition();
    void OnPlayerChanged(const PlayerInfoChangedEventArgs& args);
    void SetCurrentState();
    void RefreshOrFetchNewTournament();
    void TournamentChanged();
    void RefreshAdapterIfDataChanged();
    void OnApplicationResumed();
    void SetScreenTop_UI();
    void SetMaintenanceLabels();
    void CreateMaintenanceCharacterModel();
    void DestroyMaintenanceCharacterModel();

protected:
    ZurEraStandingsHost() = default;
    ZurEraStandingsHost(const ZurEraStandingsHost&) = default;

    // The behaviour the routines run on.
    virtual engine::Behaviour& host() = 0;
    // Right after the own row is placed; may set the flag.
    virtual void AddFacebookButtonAfterMe(bool& isFacebookButtonAdded) = 0;
    virtual bool isGameOverTab() const = 0;

    void InitContent();
    void ShowContent();
    void HideContent();
    void StartPostPayoutRoutines();
    void HideLoadingOverlay();
    static void SetBottomOffset(engine::ui::Widget* panel, float offset);

private:
    engine::Routine RefreshAdapterListDelayed(int32_t frames);
    engine::Routine AnimateMedalAfterSeconds(float seconds);
    void SetTopAnchor(engine::GameObject* target, float offset);
    void MaintenanceCharacterArrived(CharacterScreenController* character);

    // What it builds and listens to while shown; a copy shares only its parts.
    struct Standings {
        engine::Ref<ZurEraNormalStateHelper> _normalStateHelper;
        engine::Ref<engine::GameObject> _resultStateElement;
        std::shared_ptr<ZurEraListAdapter> _adapter;
        ZurEraStates _currentState = ZurEraStates::Offline;
        bool _isLoading = true;
        std::vector<ZurEraCell> _contentList;
        // The local player's row record, rebuilt with the rows.
        Player _myPlayer;
        engine::Subscription _tournamentChanged;
        engine::Subscription _playerChanged;
        engine::Subscription _resumed;
        engine::Ref<CharacterScreenController> _maintenanceCharacter;
        // Moves on whenever the character goes, so that one still being built is dropped.
        std::shared_ptr<uint64_t> _maintenanceCharacterGeneration = std::make_shared<uint64_t>(0);
    };
    engine::FreshInCopies<Standings> _standings;
};

// The parts inside the screen's own tree, which a copy points at its own; the
// prefabs it places are left as they are.
BOOST_DESCRIBE_STRUCT(ZurEraStandingsHost::Parts, (),
                      (_titleLabel, _flagSprite, _countryLabel, _countryLayout, _facebookLoginContent,
                       _normalStateContainer, _resultStateContainer, _offlineState, loadingOverlay, _zurEraListView,
                       _scrollPanel, _globalStateNormal, _globalStateMaintenance, _maintenanceLabel1,
                       _maintenanceLabel2, _maintenanceLabel3, _maintenanceLabelLayout, _maintenanceCharacterGuide))

} // namespace ZurEra::UI
