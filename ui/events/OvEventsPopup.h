#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "events/records/OvEventType.h"
#include "foundation/Event.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// "EventsPopup": the popup of every weekday special event. It lays itself out by the
// event's type (three heights, the go-to-item button only for events with an item),
// shows the active manager's texts, the mega-jackpot amounts for the bigger-jackpot
// event, a countdown to the event's end and a 3D preview of the event's board,
// character or mystery power-up placed over the top artwork. The previews are kept
// between showings and rebuilt only when the event's item changes. The popup closes
// itself when its event ends or is replaced. Main thread only.
class IEventManager;
namespace UI::Generic {
class TimerHelper;
}
namespace UI::Generic::Layout {
class Layout;
}

class OvEventsPopup : public UIPopup {
public:
    static constexpr const char* ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET =
        "event_popup_element_new_position_offset";
    static constexpr const char* ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION = "event_popup_element_new_rotation";
    static constexpr const char* ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE = "event_popup_element_new_scale";
    static constexpr float COIN_SPRITE_OFFSET = 2.0f;
    static constexpr int32_t DIMENSIONS_BG_FILL_NORMAL_EVENT = 213;
    static constexpr int32_t DIMENSIONS_BG_FILL_CHECK_OUT_ITEM_EVENT = 280;
    static constexpr int32_t DIMENSIONS_BG_FILL_EXTENDED_CHECK_OUT_ITEM_EVENT = 305;
    static constexpr int32_t DESCRIPTION_BOX_NORMAL_HEIGHT = 80;
    static constexpr int32_t DESCRIPTION_BOX_EXTENDED_HEIGHT = 105;
    static constexpr int32_t kPreviewLayer = 31;

    struct Placement {
        engine::Vector3 positionOffset;
        engine::Vector3 rotation;
        engine::Vector3 scale;
    };
    static constexpr Placement SPECIAL_POWER_BOARD{{-3, 5, 0}, {17.5f, 124, -52.6f}, {8, 8, 8}};
    static constexpr Placement LIMITED_CHAR{{0, -37, 0}, {13, -157, 3}, {8, 8, 8}};
    static constexpr Placement CHARACTER_DAY_MODEL{{-2, -37.5f, 0}, {13, -157, 3}, {8, 8, 8}};
    static constexpr Placement MYSTERY_POWERUP{{0, -35, 0}, {10, 186, 0}, {4.5f, 4.5f, 4.5f}};

    // ---- template values
    std::vector<std::pair<OvEventType, engine::Ref<engine::GameObject>>> _decorations;
    engine::Ref<engine::GameObject> _specialPowerBoard, _limitedCharacter, _mysteryPowerup;
    engine::Ref<engine::ui::Sprite> _bgFill, _bgOutline, _closeButton;
    engine::Ref<engine::ui::Label> _eventTitleLine1, _eventTitleLine2, _checkItOutLabel, _messageTitleLabel,
        _messageSecondTitleLabel;
    engine::Ref<engine::GameObject> _twoLinesDescription;
    engine::Ref<UI::Generic::Layout::Layout> _twoLinesLayout;
    engine::Ref<engine::GameObject> _jackpotBottomElements, _jackpotTopElements, _jackpotTopElementsHearts,
        _jackpotTopElementsNormal;
    engine::Ref<engine::GameObject> _goToItemButton;
    engine::Ref<engine::ui::Label> _jackpotsDescriptionLabel, _MBJackpotLabel, _SMBJackpotLabel;
    engine::Ref<engine::ui::Sprite> _coinLeft, _coinRight;
    engine::Ref<engine::ui::Sprite> _bottomDescriptionBoxSprite, _topSplatSprite, _glowEffectSprite;
    std::vector<engine::Ref<engine::ui::Sprite>> _listBgStripes;
    engine::Ref<engine::GameObject> _mysteryPowerupPrefab;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::Transform> _timerContainer;

    OvEventsPopup() = default;

    // Queues the event's popup once per event id (the front screen, as it shows).
    static void ShowIfNeeded();
    // The online vector "x,y,z" at key; the default for a missing key, another
    // number of parts or a part that is not a number.
    static engine::Vector3 VerifySettingOnline(std::string_view key, engine::Vector3 defaultValue);
    // Puts a 3D preview where the menu's 2D camera sees the tracker, one unit into the
    // 3D camera's view (left where it is without either), then moves, turns and
    // scales it by the placement. The event popups call it a frame after the layout.
    static void PlaceOnSprite(engine::Transform& object, const engine::ui::Sprite* tracker, const Placement& placement);
    static bool IsSpecialItemAllowed(Characters::CharacterId characterId);
    // The event's category for the popup's looks: only None and Cat1 are drawn.
    static OvEventCategory GetEventCategory();

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return -13.0f; }

    void GoToEventItem();
    void HidePopupIfNeeded();

    UI::Generic::TimerHelper* timer() const { return _shown._timer.get(); }
    engine::Color timerBackgroundColor() const { return _shown._timerBackgroundColor; }

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    IEventManager* Manager() const;
    void UpdateUIElements();
    void SetLabelsTexts();
    void PresentCurrentEventAvailable();
    void SetExtraSettingsForState(OvEventType eventType);
    void AddBoard3DElement(OvEventType eventType);
    void AddLimitedCharacter3DElements(OvEventType eventType);
    void PositionMysteryPowerup3DElements();
    void PositionCoinIcons();
    void SetCategorySpecificElements();
    void StartTimer();
    void StopTimer();
    engine::GameObject* ModelAnchor() const;
    void PositionModelOnSprite(engine::GameObject* objectToPosition, const Placement& placement);
    engine::Routine DelayPositioning(engine::Ref<engine::GameObject> objectToPosition, Placement placement);
    static Placement PlacementFromSettings(const Placement& defaults);

    // What a showing makes, takes and follows; a copy starts with none of it.
    struct Shown {
        engine::Ref<UI::Generic::TimerHelper> _timer;
        engine::Color _timerBackgroundColor;
        engine::Color _timerContentColor;
        // The event taken at Show; its manager is asked of the scheduler each time, as
        // the scheduler may have replaced it since.
        bool _hasManager = false;
        int64_t _activeEventId = 0;
        OvEventType _activeEventType = OvEventType::None;
        std::optional<Characters::CharacterId> _cachedCharacterID;
        int32_t _cachedCharacterOutfitIndex = -1;
        std::optional<Info::Boards::BoardId> _cachedBoardID;
        engine::Subscriptions _connections;
        engine::Vector2 _splatSize;
    };
    engine::FreshInCopies<Shown> _shown;
};
