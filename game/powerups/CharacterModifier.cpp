/*
 * Implements what the timed power-ups share: pausing and resuming, obtaining the timer record of a
 * new activation, and looking up names and durations in the catalogue. The record is shared with
 * whatever counts the time down, so the methods here act on a running power-up by writing to it.
 * Statistics and sounds go through hooks and are skipped while none is installed.
 */
#include "game/powerups/CharacterModifier.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunStats.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "localization/Localized.h"
#include "progression/records/Upgrades.h"
#include "storage/save/facades/InventorySave.h"

namespace {

// A type without a catalogue row gives 0, and a record with 0 left still passes the
// at-or-above-zero test in HeldOnItsTimer.
float CatalogueDuration(UpgradeType type) {
    const auto& rows = Upgrades::upgrades();
    auto found = rows.find(type);
    return found == rows.end() ? 0.0f : found->second.GetDuration(InventorySave::GetTier(type));
}

} // namespace

ModifierRoutine CharacterModifier::Begin() {
    co_return;
}

void CharacterModifier::ExpireSoon() {
    if (_powerup) _powerup->timeLeft = CharacterModifierCollection::TIME_LEFT_FOR_EXPIRE_SOON;
}

void CharacterModifier::Pause() {
    // The power-up's own flag makes the collection skip its routine; the record's copy tells
    // whoever counts the time.
    _paused = true;
    if (_powerup) _powerup->Paused = true;
}

void CharacterModifier::Resume() {
    _paused = false;
    if (_powerup) _powerup->Paused = false;
}

void CharacterModifier::Reset() {
    _triggeredByMysteryPowerup = false;
    Resume();
}

std::string CharacterModifier::ToString() const {
    const std::string kind = TypeName();
    return gameObject() ? gameObject()->name() + " (" + kind + ")" : kind;
}

std::shared_ptr<ActivePowerup> CharacterModifier::TriggerPowerup(UpgradeType type, bool triggeredViaMysteryPowerup) {
    if (IRunStats* stats = RunStats::instance())
        if (std::shared_ptr<ActivePowerup> record = stats->TriggerPowerup(type, triggeredViaMysteryPowerup))
            return record;
    // Also reached when the statistics are installed but return no record.
    auto record = std::make_shared<ActivePowerup>();
    record->type = type;
    record->timeLeft = CatalogueDuration(type);
    record->timeActivated = engine::Time::time();
    return record;
}

void CharacterModifier::PickedUpPowerupsIncrement() {
    if (IRunStats* stats = RunStats::instance()) stats->PickedUpPowerupsIncrement();
}

void CharacterModifier::PlayPowerDownSoundIfTimedOut(const std::string& sound) const {
    // A power-up stopped with 3 seconds left ends silently.
    if (_powerup && _powerup->timeLeft <= 0)
        if (IRunAudio* audio = RunAudio::instance()) audio->PlaySound(sound);
}

std::string CharacterModifier::LocalizedUpgradeName(UpgradeType type) {
    const auto& rows = Upgrades::upgrades();
    auto found = rows.find(type);
    if (found == rows.end() || !found->second.name) return {};
    return Localization::Localized(*found->second.name);
}
