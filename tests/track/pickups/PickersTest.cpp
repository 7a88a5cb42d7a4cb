/*
 * Checks how pickers fill spawn points: the weighted draw, the filters on pickup data, the least
 * distance between fills, spots forced to a type, and the making of pickers from their data. The
 * usual path is to build a manager from rules, place spots, run one forced walk and read the state
 * and pickup of the spots. Tests that loop over such cases repeat this within one frame, so they
 * destroy the manager and spots immediately at the end of a pass; leftovers would mix into the
 * next one.
 */
#include "PickupTestSupport.h"

#include "engine/math/Random.h"
#include "foundation/components/SwitchDefaultException.h"
#include "startup/records/Globals.h"

#include <stdexcept>

using namespace pickuptest;

class PickersTest : public PickupFixture {};

TEST(PickerWeightsTest, TheFirstEntryWhoseRunningTotalReachesTheDrawIsChosen) {
    PickupData light;
    light._pickupType = PickupType::Key;
    light._spawnWeight = 1;
    PickupData heavy;
    heavy._pickupType = PickupType::CoinMagnet;
    heavy._spawnWeight = 3;
    const std::vector<const PickupData*> list{&light, &heavy};
    struct Case {
        float r;
        PickupType chosen;
    };
    // The total weight is 4 and the light entry's running total is 1, a quarter of it. r = 0.25
    // draws exactly 1, which counts as reached, so Key wins; 0.2501 draws just over 1 and goes on
    // to the magnet. r = 1 draws 4, which the last entry still reaches.
    const Case cases[] = {{0.0f, PickupType::Key},
                          {0.25f, PickupType::Key},
                          {0.2501f, PickupType::CoinMagnet},
                          {1.0f, PickupType::CoinMagnet}};
    for (const Case& c : cases) {
        const PickupData* chosen = BasePicker::ChoosePickupDataBasedUponWeight(list, c.r);
        ASSERT_NE(chosen, nullptr) << c.r;
        EXPECT_EQ(chosen->_pickupType, c.chosen) << c.r;
    }
    // An empty list has nothing to draw from and gives null instead of an entry.
    EXPECT_EQ(BasePicker::ChoosePickupDataBasedUponWeight({}), nullptr);
}

TEST_F(PickersTest, APickerChoosesOnlyTypesInItsMaskWithWeightThatAreSwitchedOnAndFitTheSpot) {
    struct Case {
        const char* name;
        int32_t mask;
        PickupEnabledState keyState;
        int32_t keyHeightMask;
        float keyWeight;
        bool expectKey;
        bool expectAny;
    };
    // The magnet outweighs the key 1000 to 1, so the first case finds keys throughout only if the
    // mask removes the magnet before the draw. The next three each take away one other condition
    // and leave the picker nothing to place, and the last shuts the key out by mask alone.
    const Case cases[] = {
        {"key mask", int32_t(PickupType::Key), PickupEnabledState::Enabled, 7, 1, true, true},
        {"key not enabled", int32_t(PickupType::Key), PickupEnabledState::NotEnabled, 7, 1, false, false},
        {"key on trains only", int32_t(PickupType::Key), PickupEnabledState::Enabled,
         int32_t(SpawnPointHeight::OnTrain), 1, false, false},
        {"key weight 0", int32_t(PickupType::Key), PickupEnabledState::Enabled, 7, 0, false, false},
        {"magnet mask", int32_t(PickupType::CoinMagnet), PickupEnabledState::Enabled, 7, 1, false, true},
    };
    for (const Case& c : cases) {
        PickupData key = PickupRule(PickupType::Key, c.keyWeight);
        key._pickupEnabledState = c.keyState;
        key._spawnPointHeight = c.keyHeightMask;
        Manager({key, PickupRule(PickupType::CoinMagnet, 1000)}, {PickerRule(PickerType::Default, c.mask)});
        std::vector<PickupSpawnPoint*> spots;
        for (int i = 0; i < 8; ++i)
            spots.push_back(Spot(Metres(200 + 10 * i)));
        manager->UpdatePickerCollectionForced();
        int keys = 0, filled = 0;
        for (PickupSpawnPoint* spot : spots) {
            if (spot->GetSpawnPointState() != SpawnPointState::Spawned) continue;
            ++filled;
            keys += spot->GetPickupData()->_pickupType == PickupType::Key;
        }
        // The filled > 0 part matters: with no spot filled, 0 == 0 would otherwise pass as a track
        // full of keys.
        EXPECT_EQ(keys == filled && filled > 0, c.expectKey) << c.name;
        EXPECT_EQ(filled > 0, c.expectAny) << c.name;
        engine::DestroyImmediate(manager->gameObject());
        for (PickupSpawnPoint* spot : spots)
            engine::DestroyImmediate(spot->gameObject());
    }
}

TEST_F(PickersTest, TheDailyLetterPickerRunsFirstAndEndsTheRoundWhileItsLettersAreOn) {
    struct Case {
        PickupEnabledState letters;
        PickupType expected;
    };
    const Case cases[] = {{PickupEnabledState::Enabled, PickupType::LetterHuntDaily},
                          {PickupEnabledState::NotEnabled, PickupType::CoinMagnet}};
    for (const Case& c : cases) {
        PickupData letter = PickupRule(PickupType::LetterHuntDaily);
        letter._pickupEnabledState = c.letters;
        // The default picker is listed first, so letters in both spots show that the list order
        // does not decide. With letters not enabled, their picker leaves the spots free and the
        // default one fills them with magnets.
        Manager({letter, PickupRule(PickupType::CoinMagnet)},
                {PickerRule(PickerType::Default, int32_t(PickupType::CoinMagnet), 1, 5),
                 PickerRule(PickerType::LetterHuntDaily, int32_t(PickupType::LetterHuntDaily), 1, 2)});
        ASSERT_EQ(manager->Pickers().Count(), 2u);
        std::vector<PickupSpawnPoint*> spots{Spot(Metres(200)), Spot(Metres(300))};
        manager->UpdatePickerCollectionForced();
        for (PickupSpawnPoint* spot : spots) {
            ASSERT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
            EXPECT_EQ(spot->GetPickupData()->_pickupType, c.expected);
        }
        engine::DestroyImmediate(manager->gameObject());
        for (PickupSpawnPoint* spot : spots)
            engine::DestroyImmediate(spot->gameObject());
    }
}

TEST_F(PickersTest, APickerKeepsItsOwnLeastDistanceWithinOneWalk) {
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default, 4095, 1, 0, 100)});
    // With a least distance of 100, the spot at 1050 is 50 past the fill at 1000, and 1100 is
    // exactly 100 past it, which is still too near; 1100.5 is far enough. Refused spots do not
    // count: measured from 1100 the last one would be just 0.5 away.
    std::vector<PickupSpawnPoint*> spots{Spot(Metres(1000)), Spot(Metres(1050)), Spot(Metres(1100)),
                                         Spot(Metres(1100.5f))};
    manager->UpdatePickerCollectionForced();
    const SpawnPointState expected[] = {SpawnPointState::Spawned, SpawnPointState::UnspawnedAndUnavailable,
                                        SpawnPointState::UnspawnedAndUnavailable, SpawnPointState::Spawned};
    for (size_t i = 0; i < spots.size(); ++i)
        EXPECT_EQ(spots[i]->GetSpawnPointState(), expected[i]) << i;
}

TEST_F(PickersTest, ProbabilityZeroStillFillsForcedSpots) {
    Manager({PickupRule(PickupType::CoinMagnet), PickupRule(PickupType::JetPack, 0)},
            {PickerRule(PickerType::Default, 4095, 0)});
    PickupSpawnPoint* normal = Spot(Metres(300));
    PickupSpawnPoint* forced = Spot(Metres(310));
    // Forced to a type of weight 0 while the picker's probability is 0 as well, so neither number
    // may apply to a forced spot.
    forced->SetSpawnPointForced(PickupType::JetPack, SpawnPointDifficulty::Easy, false, true, false);
    manager->UpdatePickerCollectionForced();
    EXPECT_EQ(normal->GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);
    ASSERT_EQ(forced->GetSpawnPointState(), SpawnPointState::Spawned);
    EXPECT_EQ(forced->GetPickupData()->_pickupType, PickupType::JetPack);
    // A forced spot never moves the picker's history.
    EXPECT_EQ(manager->PickerLastSpawnZ(PickerType::Default), 0.0f);
}

TEST_F(PickersTest, AManagerMakesThePickersOfEnabledDataAndRefusesOnesWithoutData) {
    PickerData off = PickerRule(PickerType::TokenHunt);
    // SetProgrammatically does not count as enabled when the manager is built, so this picker is
    // left out.
    off._pickerEnabledState = PickerEnabledState::SetProgrammatically;
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default), off});
    EXPECT_EQ(manager->Pickers().Count(), 1u);
    EXPECT_TRUE(manager->Pickers().HasPickerOfType<DefaultPicker>());
    EXPECT_FALSE(manager->Pickers().HasPickerOfType<TokenHuntPicker>());
    // This kind can be made, but the manager was given no data for it, so adding it throws; the
    // count below shows the collection was not changed.
    EXPECT_THROW(manager->Pickers().Add(CreatePicker(PickerType::XTest)), std::runtime_error);
    EXPECT_EQ(manager->Pickers().Count(), 1u);
}

TEST(PickerKindsTest, ATypeNoPickerServesIsRefusedNamingTheValue) {
    using VARNOK::Common::Exceptions::SwitchDefaultException;
    for (int32_t value : {0, 64, 256, 3}) {
        try {
            (void)CreatePicker(static_cast<PickerType>(value));
            ADD_FAILURE() << value << " made a picker";
        } catch (const SwitchDefaultException& error) {
            // The quotes are part of the search, so 3 has to appear as '3' and not inside a longer
            // number.
            EXPECT_NE(std::string(error.what()).find("'" + std::to_string(value) + "'"), std::string::npos)
                << error.what();
        } catch (...) {
            // Turns a wrong exception type into a failure and lets the loop go on to the remaining
            // values.
            ADD_FAILURE() << value << " refused with another exception";
        }
    }
    EXPECT_NE(CreatePicker(PickerType::XTest), nullptr);
}

TEST_F(PickersTest, TheManagerFilesItselfUnderTheDynamicManagersFolder) {
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default)});
    engine::Transform* parent = manager->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject(), engine::GameObject::Find("_Root/Dynamic/Managers"));
}

TEST_F(PickersTest, TheTestersJetpackSwitchKeepsJetpacksOffTheTrackButLeavesOtherTypes) {
    struct Case {
        bool disabled;
        // Jetpacks expected from the rolled spots of the second half; the forced half gives 4 in
        // both cases.
        int jetpacks;
        int magnets;
    };
    const Case cases[] = {{false, 4, 4}, {true, 0, 4}};
    for (const Case& c : cases) {
        // Set before the manager is built and put back after the loop, because a global outlives
        // the test.
        Globals::DEBUG_DISABLE_JETPACK = c.disabled;
        Manager({PickupRule(PickupType::JetPack), PickupRule(PickupType::CoinMagnet)},
                {PickerRule(PickerType::Default)});
        std::vector<PickupSpawnPoint*> spots;
        for (int i = 0; i < 8; ++i)
            spots.push_back(Spot(Metres(200 + 10 * i)));
        // Jetpack-only spots for half the track, magnet-only for the rest.
        for (int i = 0; i < 8; ++i)
            spots[i]->SetSpawnPointForced(i < 4 ? PickupType::JetPack : PickupType::CoinMagnet,
                                          SpawnPointDifficulty::Easy, false, true, true);
        manager->UpdatePickerCollectionForced();
        int jetpacks = 0, magnets = 0;
        for (PickupSpawnPoint* spot : spots) {
            if (spot->GetSpawnPointState() != SpawnPointState::Spawned) continue;
            jetpacks += spot->GetPickupData()->_pickupType == PickupType::JetPack;
            magnets += spot->GetPickupData()->_pickupType == PickupType::CoinMagnet;
        }
        EXPECT_EQ(magnets, c.magnets) << c.disabled;
        engine::DestroyImmediate(manager->gameObject());
        for (PickupSpawnPoint* spot : spots)
            engine::DestroyImmediate(spot->gameObject());
        // Rolled spots: the switch keeps every jetpack out of the weighted choice.
        Manager({PickupRule(PickupType::JetPack)}, {PickerRule(PickerType::Default)});
        // The old pointers name spots that have just been destroyed.
        spots.clear();
        for (int i = 0; i < 4; ++i)
            spots.push_back(Spot(Metres(200 + 10 * i)));
        manager->UpdatePickerCollectionForced();
        for (PickupSpawnPoint* spot : spots)
            jetpacks += spot->GetSpawnPointState() == SpawnPointState::Spawned;
        // The count was carried over from the forced half. Switch off: 4 forced + 4 rolled = 8;
        // switch on: 4 + 0 = 4.
        EXPECT_EQ(jetpacks, 4 + c.jetpacks) << c.disabled << ": forced spots still take their type";
        engine::DestroyImmediate(manager->gameObject());
        for (PickupSpawnPoint* spot : spots)
            engine::DestroyImmediate(spot->gameObject());
    }
    Globals::DEBUG_DISABLE_JETPACK = false;
}
