/*
 * Decides whether a pickup type or a picker may use a given spot. A pickup must pass distance,
 * difficulty, height and constraining-builder tests; a picker only the distance test. The rules
 * live in these objects, but the last spawn positions live in PickupManager, which records them as
 * spots report their spawns. Without a manager instance both distance tests refuse the spot.
 */
#include "track/pickups/PickupData.h"

#include "foundation/utilities/text/FlagsHelper.h"
#include "game/run/Game.h"
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/builders/RouteBuilder.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/routes/Route.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

using VARNOK::Common::Utilities::Flags::FlagsHelper;

namespace {

float Metres(float units) {
    return VARNOK::Orvane::Game::ConvertEngineUnitsToGameMeters(units);
}

// Strictly more than the least distance past the last spawn; no history passes.
bool FarEnoughFrom(float lastSpawnZ, float spotZ, float minimumMetres) {
    // Zero doubles as the no-history mark: the manager answers 0 for a type it has no entry for
    // and writes 0 on a reset.
    if (lastSpawnZ == 0) return true;
    // Positions are in engine units and the minimum in metres, so both are converted first. With a
    // minimum of 400 and a last spawn at 1000 m, a spot at 1400 m is refused and one at 1401 m
    // passes.
    return minimumMetres < Metres(spotZ) - Metres(lastSpawnZ);
}

} // namespace

PickupData::PickupData(PickupType type, engine::GameObject* visualsPrefab, PickupEnabledState enabledState,
                       int32_t heightMask, int32_t difficultyMask, SpawnDistanceMinToPreviousMode mode,
                       float spawnDistanceMinToPrevious)
    : _pickupType(type), _pickupVisualsPrefab(visualsPrefab), _pickupEnabledState(enabledState),
      _spawnPointDifficulty(difficultyMask), _spawnPointHeight(heightMask), _spawnDistanceMinToPreviousMode(mode),
      _spawnDistanceMinToPrevious(spawnDistanceMinToPrevious) {}

PickupData PickupData::Clone() const {
    // Height goes before difficulty, as in the constructor. Both are int32_t, so swapping them
    // would still compile.
    return PickupData(_pickupType, _pickupVisualsPrefab.get(), _pickupEnabledState, _spawnPointHeight,
                      _spawnPointDifficulty, _spawnDistanceMinToPreviousMode, _spawnDistanceMinToPrevious);
}

bool PickupData::IsCompatibleWithSpawnPointZPosition(const PickupSpawnPoint& spawnPoint) const {
    if (!PickupManager::IsInstantiated()) return false;
    const float last = PickupManager::Instance()->PickupLastSpawnZ(_pickupType);
    return FarEnoughFrom(last, spawnPoint.GamePositionZ(), _spawnDistanceMinToPrevious);
}

bool PickupData::IsCompatibleWithConstrainingBuilder(const PickupSpawnPoint& spawnPoint) const {
    if (_pickupType != PickupType::JetPack) return true;
    const Route* route = spawnPoint.ContainingRoute();
    RouteBuilder* builder = route ? route->Builder() : nullptr;
    // A spot with no route, or a route with no builder, has nothing to constrain it.
    if (!builder) return true;
    // The cast drops the fraction: 1234.9 is tested as 1234.
    const auto worldZ = static_cast<int32_t>(spawnPoint.transform()->position().z);
    for (const IConstrainingRouteBuilder* constraining : builder->ConstrainingBuilders()) {
        const std::vector<RouteBuilder*>& below = constraining->ConstrainedBuilders();
        // One constraining builder is enough to refuse, but it must both list this builder and
        // constrain a start at this z.
        if (std::find(below.begin(), below.end(), builder) != below.end() &&
            constraining->IsConstrainingStartAt(worldZ))
            return false;
    }
    return true;
}

bool PickupData::IsCompatibleWithSpawnPoint(const PickupSpawnPoint& spawnPoint) const {
    return IsCompatibleWithSpawnPointZPosition(spawnPoint) &&
           FlagsHelper::IsSet(static_cast<SpawnPointDifficulty>(_spawnPointDifficulty),
                              spawnPoint.GetSpawnPointDifficulty()) &&
           FlagsHelper::IsSet(static_cast<SpawnPointHeight>(_spawnPointHeight), spawnPoint.GetSpawnPointHeight()) &&
           IsCompatibleWithConstrainingBuilder(spawnPoint);
}

std::string PickupData::ToString() const {
    const engine::GameObject* prefab = _pickupVisualsPrefab.get();
    return std::string("[PickupData (PickupType=") + boost::describe::enum_to_string(_pickupType, "?") +
           ",PickupIconPrefab=" + (prefab ? prefab->name() : std::string("NA")) + ")]";
}

bool PickerData::IsCompatibleWithSpawnPoint(const PickupSpawnPoint& spawnPoint) const {
    if (!PickupManager::IsInstantiated()) return false;
    const float last = PickupManager::Instance()->PickerLastSpawnZ(_pickerType);
    return FarEnoughFrom(last, spawnPoint.GamePositionZ(), _spawnDistanceMinToPrevious);
}

std::string PickerData::ToString() const {
    // The pickup type is a mask that may combine several types, so it is printed as a number
    // rather than by name.
    return std::string("[PickerData: PickerType=") + boost::describe::enum_to_string(_pickerType, "?") +
           ", PickupType=" + std::to_string(_pickupType) + "]";
}
