#pragma once
#include "engine/scene/Behaviour.h"
#include "foundation/random/containers/IntMask.h"

#include <string_view>
#include <vector>

class DailyLetterPickup;

// The current letter of the daily word, pushed to every daily-letter pickup: the
// first letter of the saved word whose place is not yet found. Made on first use
// under the scene's dynamic folder; a destroyed manager is made again on the next
// use, and destroyed pickups are skipped. Main thread only.
class DailyLetterPickupManager : public engine::Behaviour {
public:
    static constexpr char NO_LETTER = 0;
    static constexpr std::string_view kObjectName = "DailyLetterPickupManager";

    static DailyLetterPickupManager* Instance();
    // The letter at the first place of the word whose bit is clear; none when
    // every place is found or the word is empty.
    static char GetNewDailyLetter(std::string_view word, IntMask unlocked);
    // The same from the saved daily word and its found places.
    static char GetNewDailyLetter();

    char Letter() const { return letter; }
    // Registers the pickup and gives it the current letter.
    void InitializePickup(DailyLetterPickup& pickup);
    // Takes the next letter from the save and shows it on every pickup.
    void UpdateLetter();
    void NotifyPickups();
    size_t PickupCount() const { return pickups.size(); }

private:
    char letter = NO_LETTER;
    std::vector<engine::Ref<DailyLetterPickup>> pickups;
    static inline engine::Ref<DailyLetterPickupManager> instance;
};
