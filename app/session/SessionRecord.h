#pragma once
#include "app/player/HeadlessTutorial.h"
#include "app/player/HeadlessVisits.h"
#include "game/records/PickupType.h"
#include "ui/framework/slideins/SlideIn.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/list.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a session of the automated player records, shared by its scenes: its options, the
// runs played and the one in play, and what showed before the first run.
struct SessionOptions {
    int32_t runs = 0; // no session without runs
    uint32_t seed = 1;
    int32_t skill = 5;
    // Short of keys at a revive offer, buy a key pack in the store's popup.
    bool buyKeys = false;
    // Each run goes to the background once, and the player resumes it from the
    // pause screen; before the first run the player opens the challenges screen
    // from the front screen's footer, where the flow allows, and comes back.
    bool pauseEachRun = false;
    // Before the first run the player walks the menus by taps: the awards screen by
    // the me button and the footer, the free-stuff screen by the shop button and the
    // footer, back to the menu each time.
    bool visitMenus = false;
    // Before the first run the player looks at the friends group by taps: the front
    // screen's friends button, the footer's crew and high-score tabs, back by its menu
    // tab, then the top bar's high score and its popup.
    bool visitFriends = false;
    // At a revive offer with a video ready, watch it instead of paying keys.
    bool reviveWithVideo = false;
    // Before the first run, watch the front screen's quick video (waiting up to 10 s for one).
    bool watchQuickVideo = false;
    // At a celebration, before opening each box, look at its prize list by its button
    // and close the list by its close button.
    bool lookAtPrizeLists = false;
    std::string report; // file for the JSON report; none when empty
    // Before the first run, open the current promotion's offer popup by the front
    // screen's promotion button and close it with its close button; without the
    // button the session says so.
    bool openPromotion = false;
    // Before the first run, tap the front screen's welcome-pack button where the
    // pack is offered, look at its popup and close it with its close button.
    bool openWelcomePack = false;
    // Before the first run, open the tournament's introduction by the front screen's
    // friends button (while its marker invites to it) and the tournament's country list
    // from the settings popup, closing each again.
    bool openTournamentPopups = false;
    // The character (its id's name) the player picks on the character screen
    // before the first run; none when empty.
    std::string character;
    // The board (its id's name) the player picks on the board screen before the
    // first run; none when empty.
    std::string board;
    // Once that board is selected, the theme button (1 or 2) the player taps there, as a
    // player looks at a theme; none when 0.
    int32_t boardTheme = 0;
};

// One run's record as the game over sees it.
struct SessionRunRecord {
    float distanceMeters = 0;
    float durationSeconds = 0;
    int32_t coins = 0;
    int32_t score = 0;
    // What the HUD's score label showed when the run ended.
    int32_t hudScore = 0;
    // Headstarts taken with the HUD's button.
    int32_t headstarts = 0;
    // Hoverboards ridden: mounted with a double tap or lent by a mystery power-up.
    int32_t hoverboards = 0;
    // The score with its coin bonus at the multiplier of the game over, as the high score takes it.
    int32_t finalScore = 0;
    int32_t powerups = 0;
    bool revived = false;
    bool revivedByVideo = false;
    // The coins the game over's double-up video paid after the run (0: none).
    int32_t doubleUpCoins = 0;
    int32_t missionsCompleted = 0;
    std::string deathCause;
    // By pickup type, in the order first picked; a list with room for every type,
    // so that counting a pickup takes nothing from the heap mid-run.
    std::vector<std::pair<PickupType, int32_t>> pickups;
    int32_t keysSpent = 0;
    // Keys a pack bought at the revive offer added.
    int32_t keysBought = 0;
    // "SaveMePopup" shown over the run's deaths, and the revives it gave.
    int32_t offersShown = 0;
    int32_t offersTaken = 0;
    // Each screen or popup that became the one shown, in order.
    std::vector<std::string> screenFlow;
    // The banners shown, by kind.
    std::map<std::string, int32_t> banners;
    // What the celebration paid (a box's prize), in order.
    struct Prize {
        std::string origin;
        std::string type;
        int32_t amount = 0;
        std::string upgradeType; // for a power-up
        std::string source;      // as the currency analytics name it
    };
    std::vector<Prize> prizes;
    // The friend marker's scores the runner went past, in order.
    std::vector<int32_t> ghostsPassed;
    // With pauseEachRun: the pause screen showed over the run and the run went on.
    int32_t pauses = 0;
    // The mission cells the pause screen showed; the time scale and the countdown's
    // real seconds from the resume tap to the run going on.
    int32_t pauseMissionCells = 0;
    float pauseTimeScale = -1;
    float resumeCountdownSeconds = 0;
    // A run that started on the tutorial track: what the tutorial showed and how it ended.
    std::optional<HeadlessTutorial::Record> tutorial;
    // The menu visit after this run's game over, when another run followed.
    std::optional<HeadlessVisits::Visit> visit;
};

// An option for the time before the first run that did nothing, with why: the menus
// never reached, or what was found there.
struct SessionNotDone {
    std::string option;
    std::string reason;
    bool told = false; // on the console as it happened
};

// What a scene asks of the session around it.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    // On a save that has not done the tutorial the front screen shows no menus: what the
    // session does before its first run waits for the first run past the tutorial.
    virtual bool MenusOpen() const = 0;
    // While the celebration shows, the player plays it; false when it does not show.
    virtual bool Celebrating() = 0;
};

// The name of the screen on top; empty without the screen controller.
std::string TopScreenName();

// The session's record: the runs, the one in play, and where the screens and banners shown go.
class SessionLog {
public:
    SessionOptions options;
    bool active = false;
    std::vector<SessionRunRecord> runs;
    SessionRunRecord current;
    bool running = false;
    // Runs started past the tutorial.
    int32_t normalRuns = 0;
    std::vector<std::string> screensBeforeRuns;
    // The popups the front screen's checks queued before the first run, in the order shown.
    std::vector<std::string> frontScreenPopups;
    std::map<std::string, int32_t> bannersBeforeRuns;

    // The run in play, else the last run (its game over, the menu after it); none before the first run.
    SessionRunRecord* Shown();
    // The screens and popups shown go to the run in play, else to the last run (its
    // game over, the menu after it), else to the time before the first run.
    void ScreenShown(const std::string& name);
    // Counted where the screens go and told on the console.
    void BannerShown(const SlideIn& slideIn);
    // A new run's record, with room for what it counts.
    void StartRun();
    // The run in play's banners named into its record, and the record kept with the runs.
    void EndRun();

private:
    // The slide-in kinds, numbered from 0.
    static constexpr size_t kSlideInKinds =
        boost::mp11::mp_size<boost::describe::describe_enumerators<SlideInType>>::value;
    // The banners of the run going on by kind, named into its record when it ends:
    // counting one takes nothing from the heap mid-run.
    std::array<int32_t, kSlideInKinds> runBanners_{};
};
