#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/Boards.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace UI::Screens::BoardScreenInternal {

// The 2D overlay of one board of the board strip: it follows its 3D preview on
// screen, rises a little at the centre and shows at most one bubble on top (event,
// gift, new, limited; none while centred) and one mark below (trial, selected,
// owned). Placement is recomputed only when the distance from the centre changed.
class HoverboardOverlayHelper : public engine::Behaviour {
public:
    using BoardId = Info::Boards::BoardId;

    // ---- template values
    float _topOverlayMinX = 100; // the top part's local height away from the centre
    float _topOverlayMaxX = 110; // and at the centre
    engine::Ref<engine::Transform> _topOverlay;
    engine::Ref<engine::ui::Sprite> _newBubble;
    engine::Ref<engine::ui::Sprite> _limitedBubble;
    engine::Ref<engine::ui::Sprite> _limitedIcon;
    engine::Ref<engine::ui::Sprite> _giftBubble;
    engine::Ref<engine::ui::Sprite> _eventBubble;
    engine::Ref<engine::Transform> _bottomOverlay;
    engine::Ref<engine::ui::Sprite> _ownedSprite;
    engine::Ref<engine::ui::Sprite> _selectedSprite;
    engine::Ref<engine::ui::Sprite> _trialSprite;

    HoverboardOverlayHelper() = default;

    void Init(int32_t index, BoardId id, engine::Transform* transformToTrack);
    BoardId GetBoardType() const { return _shown._cachedBoardId; }
    int32_t GetIndex() const { return _shown._placementIndex; }
    void SetCurrentDistFromCenter(float distance);
    float currentDistFromCenter() const { return _shown._currentDistFromCenter; }
    void SelectedInMenu();
    void RefreshSelected(bool selected);
    void RefreshBottomIndicators();
    void RefreshEvent();
    static std::optional<BoardId> EventBoard();
    static bool IsBoardFree(BoardId boardId);
    static bool BoardHasFreeThemes(BoardId boardId);
    void HandleBoardUnlock(BoardId boardID);
    void Destroy() { _connections.unlocked.reset(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { Destroy(); }

protected:
    ENGINE_REFERENCES(HoverboardOverlayHelper, _topOverlay, _newBubble, _limitedBubble, _limitedIcon, _giftBubble,
                      _eventBubble, _bottomOverlay, _ownedSprite, _selectedSprite, _trialSprite);

private:
    // The board it shows, where it stands and what it found; a copy starts anew.
    struct Shown {
        BoardId _cachedBoardId = BoardId::normal;
        bool _currentlySelected = false;
        int32_t _placementIndex = 0;
        engine::Ref<engine::Transform> _trackerTransform;
        engine::Ref<engine::Camera> _3DClipCam;
        engine::Ref<engine::Camera> _2DOverlayCam;
        float _currentDistFromCenter = 0;
        bool _dirtyDist = true;
        bool _hasEventBeenTried = false;
        std::optional<BoardId> _eventBoardId;
        bool _boardIsOwned = false;
        bool _shouldShowTrial = false;
        bool _shouldShowSelected = false;
        bool _started = false;
    };
    engine::FreshInCopies<Shown> _shown;
    struct Connections {
        engine::Subscriptions enabled;
        engine::Subscription unlocked;
    } _connections;
};

} // namespace UI::Screens::BoardScreenInternal
