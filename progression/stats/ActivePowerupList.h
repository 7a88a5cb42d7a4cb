#pragma once
#include "progression/records/ActivePowerup.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>
#include <memory>
#include <vector>

// The run's active power-ups, the clock of every timed one: longest time left
// first, counted down each step unless paused or held, each change reported as the
// count of active power-ups (a board not counted). Entries that leave are kept for
// later triggers once no power-up holds them. Part of GameStats; main thread only.
class ActivePowerupList {
public:
    static constexpr float HOVERBOARD_COOLDOWN = 5.0f; // seconds after the break effect

    // Where the count of active power-ups goes as mission progress.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void Report(MissionTarget target, int32_t value) = 0;
        virtual void Clear(MissionTarget target) = 0;
    };

    explicit ActivePowerupList(Host& host);

    // A fresh entry of the type, its clock started at that many seconds; a running
    // one of the type leaves. Not in the list until Add.
    std::shared_ptr<ActivePowerup> Start(UpgradeType type, float duration);
    void Add(std::shared_ptr<ActivePowerup> entry);
    void Step(float deltaTime);
    void Clear();
    // The board's time runs out; it leaves after its cool-down.
    void EndHoverboard();

    bool paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    const std::vector<std::shared_ptr<ActivePowerup>>& entries() const { return _entries; }
    bool Has(UpgradeType type) const;

private:
    std::shared_ptr<ActivePowerup> FreshEntry();
    template <class Leaves>
    void Retire(Leaves leaves);
    void SortAndReport();
    // Entries held this step (their time stands still).
    bool IsHeld(const ActivePowerup& entry) const;
    // false when the entry leaves the list.
    bool StepEntry(ActivePowerup& entry, float deltaTime);

    Host& _host;
    bool _paused = false;
    std::vector<std::shared_ptr<ActivePowerup>> _entries;
    std::vector<std::shared_ptr<ActivePowerup>> _spent;
};
