#pragma once
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "tournament/IManager.h"
#include "tournament/accounts/TournamentSocial.h"
#include "tournament/ghosts/Challenger.h"
#include "tournament/ghosts/FriendGhostCard.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZurEra {

// Chooses, in a run, the next score the friend marker on the HUD shows: a friend's
// best, a tournament player's score above the player's own tournament score, the
// player's own tournament best or own best, always the lowest one above the run's
// score. It builds the targets once at the run's start (and again when the player
// switches tournament challengers), and each frame writes the points still missing,
// reformatting them only when they change. Sits on the card's object. Main thread.
class FriendGhostHandler : public engine::Behaviour, public IFriendGhostHandler {
public:
    static constexpr engine::Color localPlayerColor{1, 0.85882354f, 0, 1};
    static constexpr engine::Color friendColor{1, 1, 1, 1};
    static constexpr engine::Color zurEraHighscoreTitleColor{1, 1, 1, 1};
    static constexpr engine::Color normalHighScoreTitleColor{1, 0.85882354f, 0, 1};

    // ---- template values
    std::shared_ptr<engine::Texture2D> dummyImage;
    // The friends' source; none: the tournament manager's.
    const ITournamentSocial* social = nullptr;

    // Raised when the run's score goes past the score on the card.
    static inline engine::Event<int32_t> onTargetPassed;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool gameRunning() const override { return m_run.gameRunning; }
    void SetNewChallenger() override;
    void NewGame();
    void RefreshListOnSettingsChanged(bool settingValue);
    void FinishedAnimatingOut() { SetNewChallenger(); }

    bool IsZurEraTournamentRunning() const;
    std::vector<Challenger> GetFriends() const;
    std::vector<Challenger> GetZurEraPlayers() const;
    std::vector<Challenger> GetSortedFriends() const;
    static std::vector<Challenger> GetCombinedAndSortedChallengers(std::vector<Challenger> friends,
                                                                   const std::vector<Challenger>& zurEras);
    static int32_t getNextChallengerWithHigherScoreIndex(const std::vector<Challenger>& sortedChallengerList,
                                                         int32_t thisPlayerScore);
    bool InsertLocalUserZurEra();
    bool InsertLocalUserHighScore();
    bool InsertChallenger();
    void PassThreshold();
    static int32_t CalculateGapToFriendsScore(int32_t scoreTo, int32_t currentScore) { return scoreTo - currentScore; }
    void ScaleHelperBackground();

    const std::vector<Challenger>& challengersDescending() const { return m_run.challengersDescending; }
    int32_t currentThreshold() const { return m_run.currentThreshold; }

private:
    IFriendGhostCard* helper() const;
    const ITournamentSocial* Social() const;
    std::vector<Challenger> BuildTargets(bool useTournament) const;
    void SetPoints(int32_t points);
    // The player's own card for one of their scores, passed once (`inserted`): own
    // picture, the score's title and colour, no competitor icon; the score becomes the
    // next threshold.
    void InsertOwnScore(const char* titleKey, const engine::Color& titleColor, int32_t score, bool& inserted);
    std::shared_ptr<engine::Texture2D> OwnPicture() const;
    static int32_t RunScore();

    // The challengers of the run and where the run stands; a copy takes the template
    // values only.
    struct Run {
        IManager* tournamentManager = nullptr;
        std::vector<Challenger> challengersDescending;
        // Set once the targets were built: an empty list still lets the own bests show.
        bool hasTargetList = false;
        Challenger currentChallenger;
        bool hasCurrentChallenger = false;
        bool localUserHighscoreInserted = false;
        bool localUserZurEraInserted = false;
        bool insertedAnyUser = false;
        bool passedLocalHighScore = false;
        bool passedLocalZurEraScore = false;
        bool gameRunning = false;
        int32_t currentChallengerIndex = -1;
        int32_t currentThreshold = 0;
        int32_t localHighestScore = 0;
        int32_t localZurEraScore = 0;
        // The points on the card and the length of their text at the last layout.
        int32_t shownPoints = -1;
        size_t pointsLength = 0;
        bool subscribed = false;
        engine::Connection gameStarted;
        engine::Connection settingChanged;
    };
    engine::FreshInCopies<Run> m_run;
};

} // namespace ZurEra
