/*
 * Keeps the timed power-ups of a run and reuses their records. Start retires a running entry of
 * the same type and returns a new one that is not listed yet; Add lists it, sorts and reports, so
 * the two belong together. Step then counts the entries down and retires finished ones into
 * _spent, where FreshEntry finds records to use again. The host hears of the count after an Add or
 * an expiry, and gets a plain clear from Clear.
 */
#include "progression/stats/ActivePowerupList.h"

#include "engine/loop/Time.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"

#include <algorithm>

using VARNOK::Orvane::Game;

namespace {

// Entries a run can hold at once (active ones and those just spent).
constexpr size_t kPowerupRoom = 16;
constexpr size_t kSparePowerups = 8;

bool BoardHas(BoardAbility ability) {
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    return powerups && powerups->HoverboardHas(ability);
}

bool IsFlightOrPogo() {
    const Game* game = Game::Instance();
    return game && (game->IsInJetpackMode() || game->IsInPogostickMode());
}

bool IsFlying() {
    const Game* game = Game::Instance();
    return game && game->IsInJetpackMode();
}

} // namespace

// Room for the entries exists before the first run, so a power-up takes nothing
// from the heap mid-run.
ActivePowerupList::ActivePowerupList(Host& host) : _host(host) {
    _entries.reserve(kPowerupRoom);
    _spent.reserve(kPowerupRoom);
    // These records let the first starts of a run do without the heap; later ones live on what
    // Retire brings back.
    for (size_t i = 0; i < kSparePowerups; ++i)
        _spent.push_back(std::make_shared<ActivePowerup>());
}

// A spent record can still be held by the power-up that used it, and resetting it then would
// change values under that holder. Such records are passed over, and a new one is made when no
// other is left.
std::shared_ptr<ActivePowerup> ActivePowerupList::FreshEntry() {
    // Held only here: no power-up reads it any more.
    auto free = std::find_if(_spent.begin(), _spent.end(),
                             [](const std::shared_ptr<ActivePowerup>& entry) { return entry.use_count() == 1; });
    if (free == _spent.end()) return std::make_shared<ActivePowerup>();
    std::shared_ptr<ActivePowerup> entry = std::move(*free);
    _spent.erase(free);
    *entry = ActivePowerup{};
    return entry;
}

// Closes the gaps in one pass and keeps the order of the remaining entries. Before the first gap
// an entry is moved onto itself, which shared_ptr's move assignment allows without losing it.
template <class Leaves>
void ActivePowerupList::Retire(Leaves leaves) {
    auto kept = _entries.begin();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (leaves(**it))
            _spent.push_back(std::move(*it));
        else
            *kept++ = std::move(*it);
    }
    _entries.erase(kept, _entries.end());
}

std::shared_ptr<ActivePowerup> ActivePowerupList::Start(UpgradeType type, float duration) {
    // Taken before the running entry of this type is retired, so that entry's record is not the
    // one handed out here.
    std::shared_ptr<ActivePowerup> entry = FreshEntry();
    entry->type = type;
    entry->timeActivated = engine::Time::time();
    entry->timeLeft = duration;
    Retire([type](const ActivePowerup& running) { return running.type == type; });
    return entry;
}

void ActivePowerupList::Add(std::shared_ptr<ActivePowerup> entry) {
    _entries.push_back(std::move(entry));
    SortAndReport();
}

void ActivePowerupList::SortAndReport() {
    // Longest left first, ties in their order; an insertion sort of a few entries
    // needs no buffer, where std::stable_sort takes one from the heap.
    auto& list = _entries;
    // Times of 5, 9 and 9 become 9, 9, 5: the strict comparison never swaps equal times, so the
    // two nines keep their order.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && list[j]->timeLeft > list[j - 1]->timeLeft; --j)
            std::swap(list[j], list[j - 1]);
    _host.Clear(MissionTarget::ActivePowerups);
    // The board does not count for the mission: three entries with a board among them report 2.
    // One subtraction is enough, as Start leaves no second entry of a type.
    int32_t count = static_cast<int32_t>(_entries.size());
    for (const auto& entry : _entries)
        if (entry->type == UpgradeType::hoverboard) {
            --count;
            break;
        }
    _host.Report(MissionTarget::ActivePowerups, count);
}

// A held entry is skipped by Step altogether, so its time stands still. Flight or pogo holds the
// board, sneakers and double jump; a ridden board holds the one whose ability it brings itself.
bool ActivePowerupList::IsHeld(const ActivePowerup& entry) const {
    const UpgradeType type = entry.type;
    const bool boardRidden = CharacterModifierCollection::InUse(RunPowerup::Hoverboard);
    if (IsFlightOrPogo() &&
        (type == UpgradeType::hoverboard || type == UpgradeType::supersneakers || type == UpgradeType::doubleJump))
        return true;
    if (type == UpgradeType::supersneakers && boardRidden && BoardHas(BoardAbility::Jumper)) return true;
    return type == UpgradeType::doubleJump && boardRidden && BoardHas(BoardAbility::DoubleJump);
}

// Returns whether the entry stays in the list. Time may run below zero, which the board uses to
// measure its cool-down.
bool ActivePowerupList::StepEntry(ActivePowerup& entry, float deltaTime) {
    const bool board = entry.type == UpgradeType::hoverboard;
    float step = deltaTime;
    // A pause stops every timer except that of a board already at or below zero, whose cool-down
    // goes on.
    if (entry.Paused) step = board && entry.timeLeft > 0 ? 0.0f : (board ? deltaTime : 0.0f);
    if (!board && (entry.type == UpgradeType::jetpack || entry.type == UpgradeType::headstart2000)) {
        // Flights follow the flying state, not a timer.
        if (IsFlying()) {
            entry.timeLeft = 1.0f;
            return true;
        }
        // Any negative value ends the flight: not being a board, the entry leaves just below.
        entry.timeLeft = -1.0f;
    } else {
        entry.timeLeft -= step;
        // An entry at exactly 0 stays for one more step; it has to fall below zero to end.
        if (!(entry.timeLeft < 0)) return true;
    }
    if (!board) return false;
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    const float delay = powerups ? powerups->HoverboardWaitForParticlesDelay() : 0.0f;
    // The board's cool-down: its break effect, then HOVERBOARD_COOLDOWN seconds.
    if (entry.timeLeft > -(delay + HOVERBOARD_COOLDOWN)) return true;
    // Reached once, when the cool-down is over and just before the entry leaves the list.
    if (CharacterModifierCollection* run = CharacterModifierCollection::Current()) run->HardResetHoverboard();
    return false;
}

void ActivePowerupList::Step(float deltaTime) {
    if (_paused) return;
    // Walks backwards, so that removing an entry does not shift those still to be visited.
    for (int64_t i = static_cast<int64_t>(_entries.size()) - 1; i >= 0; --i) {
        // The list may have become shorter during an earlier pass of this loop, leaving the index
        // beyond its end.
        if (i >= static_cast<int64_t>(_entries.size())) continue;
        // Held by value: a hard reset of the board may change the list.
        const std::shared_ptr<ActivePowerup> entry = _entries[static_cast<size_t>(i)];
        if (IsHeld(*entry)) continue;
        if (StepEntry(*entry, deltaTime)) continue;
        // Finds the entry by address, because its index may no longer fit after StepEntry.
        Retire([&entry](const ActivePowerup& running) { return &running == entry.get(); });
        SortAndReport();
    }
}

void ActivePowerupList::Clear() {
    Retire([](const ActivePowerup&) { return true; });
    _host.Clear(MissionTarget::ActivePowerups);
}

// Sets the time to zero instead of removing the entry, so that Step still runs the cool-down and
// the hard reset.
void ActivePowerupList::EndHoverboard() {
    for (const auto& entry : _entries)
        if (entry->type == UpgradeType::hoverboard) entry->timeLeft = 0;
}

// Also true for a board that is cooling down, but not for an entry from Start that has not been
// added.
bool ActivePowerupList::Has(UpgradeType type) const {
    return std::any_of(_entries.begin(), _entries.end(), [type](const auto& entry) { return entry->type == type; });
}
