#pragma once
#include "engine/scene/GameObject.h"
#include "game/records/PickupType.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

class PickupSpawnPoint;

enum class PickupEnabledState : int32_t { Enabled = 0, NotEnabled = 1, SetProgrammatically = 2 };
BOOST_DESCRIBE_ENUM(PickupEnabledState, Enabled, NotEnabled, SetProgrammatically)

// Flags.
enum class SpawnPointHeight : int32_t { OnGround = 1, OnTrain = 2, InSky = 4 };
BOOST_DESCRIBE_ENUM(SpawnPointHeight, OnGround, OnTrain, InSky)

enum class SpawnDistanceMinToPreviousMode : int32_t { ResetAtRunStart = 0, ResetAtGameStart = 1 };
BOOST_DESCRIBE_ENUM(SpawnDistanceMinToPreviousMode, ResetAtRunStart, ResetAtGameStart)

enum class SpawnPointState : int32_t {
    UnspawnedAndAvailable = 0,
    UnspawnedAndUnavailable = 1,
    Spawned = 2,
    SpawnedAndCollected = 3,
    Despawned = 4,
};
BOOST_DESCRIBE_ENUM(SpawnPointState, UnspawnedAndAvailable, UnspawnedAndUnavailable, Spawned, SpawnedAndCollected,
                    Despawned)

enum class SpawnPointMode : int32_t { Normal = 0, WillForcePickupType = 1 };
BOOST_DESCRIBE_ENUM(SpawnPointMode, Normal, WillForcePickupType)

enum class PickerType : int32_t {
    Default = 1,
    LetterHuntDaily = 2,
    TokenHunt = 4,
    SuperMysteryBox = 8,
    MysteryPowerUp = 16,
    LetterHuntCharacter = 32,
    XTest = 128,
};
BOOST_DESCRIBE_ENUM(PickerType, Default, LetterHuntDaily, TokenHunt, SuperMysteryBox, MysteryPowerUp,
                    LetterHuntCharacter, XTest)

enum class PickerEnabledState : int32_t { Enabled = 0, NotEnabled = 1, SetProgrammatically = 2 };
BOOST_DESCRIBE_ENUM(PickerEnabledState, Enabled, NotEnabled, SetProgrammatically)

// The authored spawn rule of one pickup type: what it shows, which spots it may
// fill, how far from its previous spawn (metres; 0 or less: no rule and no record)
// and its weight in the pickers' roll.
class PickupData {
public:
    PickupData() = default;
    PickupData(PickupType type, engine::GameObject* visualsPrefab, PickupEnabledState enabledState, int32_t heightMask,
               int32_t difficultyMask, SpawnDistanceMinToPreviousMode mode, float spawnDistanceMinToPrevious);

    PickupType _pickupType = PickupType::CoinMagnet;
    engine::Ref<engine::GameObject> _pickupVisualsPrefab;
    PickupEnabledState _pickupEnabledState = PickupEnabledState::Enabled;
    int32_t _spawnPointDifficulty = 0; // SpawnPointDifficulty mask
    int32_t _spawnPointHeight = 0;     // SpawnPointHeight mask
    SpawnDistanceMinToPreviousMode _spawnDistanceMinToPreviousMode = SpawnDistanceMinToPreviousMode::ResetAtRunStart;
    float _spawnDistanceMinToPrevious = 400.0f;
    float _spawnWeight = 0.0f;

    // The copy of the seven constructor fields; the weight stays 0.
    PickupData Clone() const;
    bool IsCompatibleWithSpawnPoint(const PickupSpawnPoint& spawnPoint) const;
    bool IsCompatibleWithSpawnPointZPosition(const PickupSpawnPoint& spawnPoint) const;
    bool IsCompatibleWithConstrainingBuilder(const PickupSpawnPoint& spawnPoint) const;
    std::string ToString() const;
};

// The authored rule of one picker: how likely it fills a spot, the pickup types it
// may choose, its own least distance between two of its spawns (metres) and its
// place in the running order (lower first).
class PickerData {
public:
    PickerType _pickerType = PickerType::Default;
    PickerEnabledState _pickerEnabledState = PickerEnabledState::Enabled;
    int32_t _pickupType = 4095; // PickupType mask
    SpawnDistanceMinToPreviousMode _spawnDistanceMinToPreviousMode = SpawnDistanceMinToPreviousMode::ResetAtRunStart;
    float _spawnDistanceMinToPrevious = 0.0f;
    float _probabilityToSpawn = 1.0f;
    int32_t _executionOrder = 0;

    bool IsCompatibleWithSpawnPoint(const PickupSpawnPoint& spawnPoint) const;
    std::string ToString() const;
};
