#pragma once
#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "track/pickups/PickupManager.h"

#include <functional>
#include <vector>

// The glue around the pickup manager: pays every collected pickup and, each frame,
// switches the event pickups on and off by the live events, adding an event's
// picker the frame after its pickup first becomes possible. Nothing is paid while
// the runner is dying or dead. A plain object that the game scene owns.
class PickupManagerController {
public:
    static constexpr float kDailyLetterRefreshDelay = 2.0f;

    explicit PickupManagerController(PickupManager& pickupManager);
    ~PickupManagerController();
    PickupManagerController(const PickupManagerController&) = delete;
    PickupManagerController& operator=(const PickupManagerController&) = delete;

    void Update() { RefreshEventSpecificPickups(); }
    void Destroy();

    void SetupEventSpecificPickups();
    void RefreshEventSpecificPickups();
    void AddAnyEventSpecificPickers();
    static bool IsCharacterNameEventActive();
    static bool IsCharacterLetterPickupSpawnable();

    void PickupManager_OnPickupCollected(const PickupManager::PickupEventArgs& args);
    void PickupManager_OnPickerRemoved(const PickerRemovedEventArgs& args);

private:
    void Refresh(PickupType type, bool enabled);
    static engine::Routine RewardDailyLetterCoroutine();

    engine::Ref<PickupManager> _pickupManager;
    std::vector<PickupType> _refreshEventSpecificPickups;
    Connection m_collected;
    Connection m_pickerRemoved;
};
