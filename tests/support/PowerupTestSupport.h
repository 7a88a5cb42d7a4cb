/*
 * Gives power-up tests a run that starts from emptied doubles and writes each change of the
 * modifier collection down as text. SetUp installs the doubles but builds no scene; that waits for
 * StartRun, so a test can alter the save or the doubles in between. StartRun then takes the
 * collection from the game and subscribes to it, and both the recorded events and
 * FramesUntilRemoved depend on that having happened.
 */
#pragma once
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/LongMagnet.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/powerups/SuperSneakers.h"
#include "support/RunTestSupport.h"

#include <string>
#include <vector>

// A run on the test track with the scene's own power-ups, the statistics double
// keeping their timers, and the collection's changes recorded as "Added DoubleJump".
class PowerupFixture : public runtest::RunFixture {
protected:
    using ChangeType = CharacterModifierCollectionChangedEventArgs::ChangeType;

    void SetUp() override {
        RunFixture::SetUp();
        fullScene = true;
        ResetDoubles();
        hooks.InstallAll();
    }
    // Tests that run a table of cases set the fixture up again for each.
    void ResetDoubles() {
        log.calls.clear();
        events.clear();
        // The missions and audio doubles hold no reference to the log, so a fresh value can be
        // assigned; the others have a reference member and must be cleared field by field.
        hooks.missions = runtest::FakeMissions{};
        hooks.ui.messages.clear();
        hooks.ui.queued.clear();
        hooks.stats.records.clear();
        hooks.stats.triggered.clear();
        hooks.stats.pausedPowerups = false;
        hooks.stats.pickedUpPowerups = 0;
        hooks.stats.multiplierChanges = 0;
        hooks.audio = runtest::FakeAudio{};
        hooks.presentation.bundles.clear();
        // This pointed into the bundles just destroyed, so the two are cleared together.
        hooks.presentation.mounted = nullptr;
        hooks.presentation.boardLog.clear();
        hooks.presentation.sneakerMesh = false;
        hooks.presentation.doubleJumpers = false;
        hooks.inventory.owned.clear();
        hooks.inventory.available.clear();
        hooks.inventory.themesOn[0] = hooks.inventory.themesOn[1] = false;
        hooks.inventory.themePowers.clear();
        hooks.track.hidden.clear();
    }
    void TearDown() override {
        // The handler captures this fixture, so it is disconnected before the base class takes the
        // scene down.
        changes.Disconnect();
        RunFixture::TearDown();
    }
    void StartRun() {
        BuildScene(true);
        StartRunning();
        collection = game->Modifiers();
        ASSERT_NE(collection, nullptr);
        // Subscribing only after StartRunning keeps changes made while the run was starting out of
        // the events.
        changes = collection->OnChanged().Subscribe([this](const CharacterModifierCollectionChangedEventArgs& args) {
            const auto* modifier = dynamic_cast<const CharacterModifier*>(args.modifier);
            events.push_back(std::string(Name(args.changeType)) + " " + (modifier ? modifier->TypeName() : "?"));
        });
    }
    static const char* Name(ChangeType type) { return runtest::ChangeName(type); }
    ActivePowerup* Record(UpgradeType type) {
        // The pointer belongs to the statistics double. Triggering the same type again puts a new
        // record in its place, so look it up afresh afterwards.
        for (auto& record : hooks.stats.records)
            if (record->type == type) return record.get();
        return nullptr;
    }
    // Frames until the power-up has left the collection (at most `limit`).
    int FramesUntilRemoved(const CharacterModifier& modifier, int limit) {
        // A modifier that is not active gives 0. A result equal to the limit can also mean it is
        // still active.
        int frames = 0;
        while (collection->IsActive(modifier) && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    CharacterModifierCollection* collection = nullptr;
    std::vector<std::string> events;
    Connection changes;
};
