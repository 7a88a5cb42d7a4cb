/*
 * Fills free pickup spawn points during a run. PickerCollection owns the pickers, sorts them by
 * execution order and runs them until one returns false. A picker visits the manager's spawn
 * points, and for each free one either takes the type the spot forces or draws a pickup by weight
 * from those that suit both picker and spot. Add must come before UpdatePicker, because it
 * connects the picker to its manager and its data.
 */
#include "track/pickups/Pickers.h"

#include "engine/math/Random.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/utilities/text/FlagsHelper.h"
#include "game/hooks/DeveloperSwitches.h"
#include "startup/records/Globals.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <stdexcept>

using VARNOK::Common::Utilities::Flags::FlagsHelper;

int32_t BasePicker::ExecutionOrder() const {
    // Without data a picker counts as order 0, so sorting works in any state.
    return _pickerData ? _pickerData->_executionOrder : 0;
}

std::string BasePicker::Name() const {
    return _pickerData ? boost::describe::enum_to_string(_pickerData->_pickerType, "?") : std::string();
}

float BasePicker::SpawnDistanceMinToPrevious() const {
    return _pickerData ? _pickerData->_spawnDistanceMinToPrevious : 0.0f;
}

float BasePicker::ProbabilityToSpawn() const {
    return _pickerData ? _pickerData->_probabilityToSpawn : 0.0f;
}

void BasePicker::AddProtected(PickupManager& pickupManager, PickerType pickerType) {
    _pickupManager = &pickupManager;
    _pickerData = pickupManager.GetPickerDataForPickerType(pickerType);
    // Room for every pickup up front, so filtering does not allocate while the manager's list
    // keeps its size.
    _filteredPickupDatas.reserve(pickupManager._pickupData.size());
    // Thrown with the members already set; PickerCollection::Add catches it and drops the picker.
    if (!_pickerData)
        throw std::runtime_error(std::string(ClassName()) + ".pickerData must be not-null. Fix immediately");
}

bool BasePicker::IsPickupEnabled(PickupType type) const {
    const PickupData* data = _pickupManager ? _pickupManager->GetPickupDataForPickupType(type) : nullptr;
    return data && data->_pickupEnabledState == PickupEnabledState::Enabled;
}

void BasePicker::MaybeChooseSpawnPoint(std::vector<PickupSpawnPoint*>* populatedSpawnedPoints) {
    if (DeveloperSwitches::DemoVideoModeEnabled() || !_pickupManager) return;
    const std::vector<PickupSpawnPoint*>& spots = _pickupManager->PickupSpawnPointList();
    for (size_t i = 0; i < spots.size(); ++i) {
        PickupSpawnPoint* spot = spots[i];
        if (!spot->IsAvailableForSpawning()) continue;
        // A forced spot skips the picker's probability, type mask and weights. The data is looked
        // up by type alone, with no test here of its enabled state.
        const PickupData* data = spot->GetSpawnPointMode() == SpawnPointMode::WillForcePickupType
                                     ? _pickupManager->GetPickupDataForPickupType(spot->ForceSpawnPickupType())
                                     : MaybeChoosePickupDataForSpawnPoint(*spot);
        if (!data) continue;
        // The spot keeps its own copy; histories move as spots fill.
        const PickupData chosen = *data;
        spot->SpawnPickup(chosen, _pickerData);
        if (populatedSpawnedPoints) populatedSpawnedPoints->push_back(spot);
    }
}

const PickupData* BasePicker::MaybeChoosePickupDataForSpawnPoint(const PickupSpawnPoint& spawnPoint) {
    if (!_pickerData || !_pickupManager) return nullptr;
    // Drawn once for each spot that forces no type. A draw equal to the probability fails: at
    // 0.25, a draw of 0.25 leaves the spot empty and 0.24 goes on.
    if (engine::Random::value() >= _pickerData->_probabilityToSpawn) return nullptr;
    if (!_pickerData->IsCompatibleWithSpawnPoint(spawnPoint)) return nullptr;
    _filteredPickupDatas.clear();
    for (const PickupData& data : _pickupManager->_pickupData) {
        // The picker's _pickupType serves as a mask of the types it may place. Entries without
        // positive weight are left out, so each candidate has a real share in the draw.
        if (!FlagsHelper::IsSet(static_cast<PickupType>(_pickerData->_pickupType), data._pickupType) ||
            data._spawnWeight <= 0 || data._pickupEnabledState != PickupEnabledState::Enabled ||
            !data.IsCompatibleWithSpawnPoint(spawnPoint))
            continue;
        if (data._pickupType == PickupType::JetPack && Globals::DEBUG_DISABLE_JETPACK) continue;
        // Points into the manager's own vector, so the list is good only until that vector changes
        // and is rebuilt for each spot.
        _filteredPickupDatas.push_back(&data);
    }
    return ChoosePickupDataBasedUponWeight(_filteredPickupDatas);
}

const PickupData* BasePicker::ChoosePickupDataBasedUponWeight(const std::vector<const PickupData*>& pickupDataList) {
    if (pickupDataList.empty()) return nullptr;
    return ChoosePickupDataBasedUponWeight(pickupDataList, engine::Random::value());
}

// Returns the first entry whose running total reaches r times the sum. With weights 1, 3 and 6 and
// r 0.35 the mark is 3.5; the totals go 1, 4, so the second entry wins. Both sums add in the same
// order, so an r of 1 still finds an entry; an empty list gives null.
const PickupData* BasePicker::ChoosePickupDataBasedUponWeight(const std::vector<const PickupData*>& pickupDataList,
                                                              float r) {
    float sum = 0;
    for (const PickupData* data : pickupDataList)
        sum += data->_spawnWeight;
    float total = 0;
    for (const PickupData* data : pickupDataList) {
        total += data->_spawnWeight;
        if (total >= sum * r) return data;
    }
    return nullptr;
}

bool DefaultPicker::UpdatePicker() {
    UpdatePickerProtected(nullptr);
    return true;
}

bool LetterHuntDailyPicker::UpdatePicker() {
    // The result tells the collection whether later pickers may run. Disabled, this one lets them;
    // enabled, it ends the update even if it filled no spot.
    if (!IsPickupEnabled(PickupType::LetterHuntDaily)) return true;
    UpdatePickerProtected(nullptr);
    return false;
}

bool LetterHuntCharacterPicker::UpdatePicker() {
    // Unlike the daily hunt, this one lets later pickers run whether or not it is enabled.
    if (IsPickupEnabled(PickupType::LetterHuntCharacter)) UpdatePickerProtected(nullptr);
    return true;
}

bool MysteryPowerupPicker::UpdatePicker() {
    UpdatePickerProtected(nullptr);
    return true;
}

bool SuperMysteryBoxPicker::UpdatePicker() {
    UpdatePickerProtected(nullptr);
    return true;
}

bool TokenHuntPicker::UpdatePicker() {
    UpdatePickerProtected(nullptr);
    return true;
}

bool XTestPicker::UpdatePicker() {
    UpdatePickerProtected(nullptr);
    // Ends the update each time, so pickers ordered after this one get no turn.
    return false;
}

std::unique_ptr<IPicker> CreatePicker(PickerType type) {
    switch (type) {
    case PickerType::Default:
        return std::make_unique<DefaultPicker>();
    case PickerType::LetterHuntDaily:
        return std::make_unique<LetterHuntDailyPicker>();
    case PickerType::TokenHunt:
        return std::make_unique<TokenHuntPicker>();
    case PickerType::SuperMysteryBox:
        return std::make_unique<SuperMysteryBoxPicker>();
    case PickerType::MysteryPowerUp:
        return std::make_unique<MysteryPowerupPicker>();
    case PickerType::LetterHuntCharacter:
        return std::make_unique<LetterHuntCharacterPicker>();
    case PickerType::XTest:
        return std::make_unique<XTestPicker>();
    }
    // Reached for a value outside the enumerators. No return follows, so Throw has to leave by
    // exception.
    VARNOK::Common::Exceptions::SwitchDefaultException::Throw(type);
}

void PickerCollection::Add(std::unique_ptr<IPicker> picker) {
    if (!picker) return;
    for (const Entry& entry : _iPickerList)
        if (entry.picker.get() == picker.get()) return;
    // Taken before the move below, which leaves the picker pointer null.
    IPicker& added = *picker;
    Entry entry;
    // Subscribed before the picker's own Add, so a remove request raised in there is forwarded
    // too.
    entry.removeRequest = added.OnRemoveRequest().Subscribe(
        [this](const PickerRemoveRequestEventArgs& args) { OnPickerRemoveRequest.Invoke(args); });
    entry.picker = std::move(picker);
    _iPickerList.push_back(std::move(entry));
    try {
        added.Add(_pickupManager);
    } catch (...) {
        // Takes the failed picker out again, so the collection does not run one that was only half
        // set up.
        _iPickerList.pop_back();
        throw;
    }
}

// Ownership passes to the caller, or null if the picker is not listed. During an update m_order
// may still hold its raw pointer, so the caller must keep the picker alive until that update ends.
std::unique_ptr<IPicker> PickerCollection::Remove(IPicker& picker) {
    auto it = std::find_if(_iPickerList.begin(), _iPickerList.end(),
                           [&](const Entry& entry) { return entry.picker.get() == &picker; });
    if (it == _iPickerList.end()) return nullptr;
    std::unique_ptr<IPicker> removed = std::move(it->picker);
    _iPickerList.erase(it);
    return removed;
}

void PickerCollection::UpdatePickers() {
    // A stable insertion sort: the list is short and nearly always sorted already,
    // and unlike stable_sort it takes no buffer from the heap.
    const auto later = [](const Entry& a, const Entry& b) {
        // Sorts the highest order to the front; the run below goes from the back. Orders 5, 10, 7
        // are stored as 10, 7, 5 and run as 5, 7, 10. Equal orders keep their place in the list,
        // so the one added last runs first.
        return a.picker->ExecutionOrder() > b.picker->ExecutionOrder();
    };
    for (auto it = _iPickerList.begin(); it != _iPickerList.end(); ++it) {
        auto place = std::upper_bound(_iPickerList.begin(), it, *it, later);
        // Moves the entry to its place and shifts those between one step back, without disturbing
        // their order.
        if (place != it) std::rotate(place, it, it + 1);
    }
    // A picker may ask to be removed while the list runs: the run goes over a copy,
    // kept between updates so that it keeps its room.
    m_order.clear();
    for (auto it = _iPickerList.rbegin(); it != _iPickerList.rend(); ++it)
        m_order.push_back(it->picker.get());
    for (IPicker* picker : m_order)
        if (!picker->UpdatePicker()) break;
}
