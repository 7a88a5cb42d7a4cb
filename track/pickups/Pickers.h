#pragma once
#include "foundation/Event.h"
#include "track/pickups/PickupData.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class IPicker;
class PickupManager;
class PickupSpawnPoint;

struct PickerRemoveRequestEventArgs {
    IPicker* Picker = nullptr;
};
struct PickerRemovedEventArgs : PickerRemoveRequestEventArgs {};

// Decides, in a picker round, which spots are filled and with which pickup type.
class IPicker {
public:
    virtual ~IPicker() = default;
    virtual Event<const PickerRemoveRequestEventArgs&>& OnRemoveRequest() = 0;
    virtual int32_t ExecutionOrder() const = 0;
    virtual std::string Name() const = 0;
    virtual float SpawnDistanceMinToPrevious() const = 0;
    virtual float ProbabilityToSpawn() const = 0;
    virtual void Add(PickupManager& pickupManager) = 0;
    // False ends the round for the pickers after it.
    virtual bool UpdatePicker() = 0;
    virtual const char* ClassName() const = 0;
};

// A picker bound to the first picker data of its type in the manager's table.
class BasePicker : public IPicker {
public:
    Event<const PickerRemoveRequestEventArgs&>& OnRemoveRequest() override { return _onRemoveRequest; }
    int32_t ExecutionOrder() const override;
    std::string Name() const override;
    float SpawnDistanceMinToPrevious() const override;
    float ProbabilityToSpawn() const override;
    void Add(PickupManager&) override {}
    bool UpdatePicker() override { return true; }
    const PickerData* BoundPickerData() const { return _pickerData; }

    // The first entry at which the running total of weights reaches sum x r, for r
    // drawn in [0, 1]; none for an empty list.
    static const PickupData* ChoosePickupDataBasedUponWeight(const std::vector<const PickupData*>& pickupDataList);
    static const PickupData* ChoosePickupDataBasedUponWeight(const std::vector<const PickupData*>& pickupDataList,
                                                             float r);

protected:
    // Throws when the manager has no picker data of that type.
    void AddProtected(PickupManager& pickupManager, PickerType pickerType);
    void UpdatePickerProtected(std::vector<PickupSpawnPoint*>* populatedSpawnedPoints) {
        MaybeChooseSpawnPoint(populatedSpawnedPoints);
    }
    void MaybeChooseSpawnPoint(std::vector<PickupSpawnPoint*>* populatedSpawnedPoints = nullptr);
    const PickupData* MaybeChoosePickupDataForSpawnPoint(const PickupSpawnPoint& spawnPoint);
    void TriggerOnRequestRemoval(const PickerRemoveRequestEventArgs& args) { _onRemoveRequest.Invoke(args); }
    // The manager's pickup data of that type is switched on.
    bool IsPickupEnabled(PickupType type) const;

    Event<const PickerRemoveRequestEventArgs&> _onRemoveRequest;
    PickupManager* _pickupManager = nullptr;
    const PickerData* _pickerData = nullptr;
    std::vector<const PickupData*> _filteredPickupDatas;
};

class DefaultPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::Default); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "DefaultPicker"; }
};

// Ends the round once it has offered, so the daily letters are not crowded out.
class LetterHuntDailyPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::LetterHuntDaily); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "LetterHuntDailyPicker"; }
};

class LetterHuntCharacterPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::LetterHuntCharacter); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "LetterHuntCharacterPicker"; }
};

class MysteryPowerupPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::MysteryPowerUp); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "MysteryPowerupPicker"; }
};

class SuperMysteryBoxPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::SuperMysteryBox); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "SuperMysteryBoxPicker"; }
};

class TokenHuntPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::TokenHunt); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "TokenHuntPicker"; }
};

// For tuning: offers and then ends the round.
class XTestPicker : public BasePicker {
public:
    void Add(PickupManager& manager) override { AddProtected(manager, PickerType::XTest); }
    bool UpdatePicker() override;
    const char* ClassName() const override { return "XTestPicker"; }
};

// A new picker of that type; throws for a type no picker serves.
std::unique_ptr<IPicker> CreatePicker(PickerType type);

// The manager's pickers, run in ascending execution order.
class PickerCollection {
public:
    Event<const PickerRemoveRequestEventArgs&> OnPickerRemoveRequest;

    explicit PickerCollection(PickupManager& pickupManager) : _pickupManager(pickupManager) {}
    // A picker already in the list is ignored; otherwise it joins and is bound.
    void Add(std::unique_ptr<IPicker> picker);
    // Unsubscribes it; the caller holds the picker until it is done with it.
    std::unique_ptr<IPicker> Remove(IPicker& picker);
    IPicker* GetItemAtIndex(size_t i) const { return i < _iPickerList.size() ? _iPickerList[i].picker.get() : nullptr; }
    size_t Count() const { return _iPickerList.size(); }
    template <class T>
    bool HasPickerOfType() const {
        for (const Entry& entry : _iPickerList) {
            const IPicker& picker = *entry.picker;
            if (typeid(picker) == typeid(T)) return true;
        }
        return false;
    }
    void UpdatePickers();

private:
    struct Entry {
        std::unique_ptr<IPicker> picker;
        Connection removeRequest;
    };
    std::vector<Entry> _iPickerList;
    std::vector<IPicker*> m_order; // the update's copy of the list
    PickupManager& _pickupManager;
};
