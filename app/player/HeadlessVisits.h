#pragma once
#include "app/player/SimulatedWait.h"
#include "engine/input/Input.h"
#include "engine/loop/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Between two runs of a session the automated player leaves the game over by its home
// button and visits one menu screen, in turn: characters, boards, challenges, awards,
// store, settings (the seed picks where the turn starts). On the screen it buys what
// the screen sells where the balance allows (a character or board it can afford after
// a seeded tap along the strip; an upgrade in the boosts next to the store), collects
// each award ready by its collect button (the session plays the celebration), and on
// the session's first visit it buys one product of the store's packs through the
// store provider. It goes back to the front screen, where the next run starts. All by
// taps where the hit test finds the control, waiting on the toolkit's readiness; a
// screen that does not come in time ends the visit, back to the front screen.
class HeadlessVisits {
public:
    // The screens visited in turn.
    static const std::vector<std::string_view>& Screens();
    // A price as a button's label shows it ("1,500", "2K", "1.5M"); -1 for a label
    // that shows none ("Free!", "Collect").
    static int32_t PriceShown(std::string_view text);

    struct Purchase {
        std::string screen;   // where it was bought
        std::string item;     // an id's name, or the product id
        std::string currency; // "coins", "keys", or "money" for a product
        int32_t price = 0;    // in coins or keys; 0 for a product
        // What a product paid into the balance.
        int32_t coinsGained = 0;
        int32_t keysGained = 0;
        std::string outcome; // a product's store answer: completed, failed, canceled, unavailable, unanswered
    };
    struct Visit {
        std::string screen;            // the screen the visit was for
        std::vector<std::string> seen; // screens and popups shown on the way, in order
        std::vector<Purchase> purchases;
        int32_t coinsPaid = 0;
        int32_t keysPaid = 0;
        bool completed = false; // back on the front screen with every step done
    };

    void Begin(uint32_t seed);
    // After the game over of the visit's run (the first visit is 0).
    void Start(int32_t visit);
    // One frame of the visit; true while it takes the player's frame.
    bool Step();
    // The visit just finished, once; none while one is under way or none was made.
    std::optional<Visit> TakeFinished();
    bool Active() const { return m_active; }

private:
    enum class Kind { Tap, Back, BuyOnStrip, BuyUpgrade, BuyProduct, CollectAwards };
    struct Leg {
        Kind kind = Kind::Tap;
        const char* button = nullptr;          // Tap: the control's object name
        std::vector<std::string_view> targets; // Tap: done once one of these is the screen or popup on top
        bool anywhere = false;                 // Tap: the control may lie outside the screen on top (the top bar)
    };
    std::vector<Leg> Plan(std::string_view screen, bool buyProduct) const;
    bool StepLeg(const Leg& leg);
    bool Tap(const Leg& leg);
    bool BuyOnStrip();
    bool BuyUpgrade();
    bool BuyProduct();
    bool CollectAwards();
    void Press(engine::Vector2 at);
    void Drag(engine::Vector2 from, engine::Vector2 to);
    void NextLeg();
    // A tap, drag or back key made: a retap waits its interval from here.
    void Tapped();
    // No tap made in this leg yet, or the last long enough ago to be made again.
    bool RetapDue() const;
    void Stop(const std::string& why);
    void Finish();
    uint32_t Pick(uint32_t count);

    uint32_t m_seed = 1;
    uint32_t m_picks = 0;
    bool m_active = false;
    std::vector<Leg> m_plan;
    size_t m_leg = 0;
    Visit m_visit;
    std::optional<Visit> m_finished;
    std::optional<engine::Vector2> m_pressed;
    std::vector<std::pair<engine::TouchPhase, engine::Vector2>> m_touches; // a drag in play
    bool m_backDown = false;
    SimulatedWait m_legWait;  // in this leg, towards its bound
    SimulatedWait m_sinceTap; // since the last tap
    bool m_tapped = false;    // a tap made in this leg
    int32_t m_taps = 0;       // taps made in this leg
    int32_t m_backPresses = 0;
    int32_t m_phase = 0;      // where a buying leg is
    bool m_returning = false; // the visit stopped: back to the front screen
    int32_t m_coinsBefore = 0;
    int32_t m_keysBefore = 0;
    Purchase m_pending;
    std::string m_answer; // the store's answer to the product bought
    engine::Connection m_shown;
    engine::Connection m_success;
    engine::Connection m_failure;
    engine::Connection m_canceled;
    engine::Connection m_unavailable;
};
