#pragma once
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/math/Vector2.h"
#include "progression/records/CelebrationReward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The game over after a run: what its count-up shows and the celebration pays go to the
// run's record; the player plays the celebration by taps (here and wherever it shows) and
// taps the double-up banner for the video's coins. Part of HeadlessSession.
class CelebrationPopup;

class GameOverScene {
public:
    explicit GameOverScene(SessionLog& log) : m_log(log) {}

    // While the celebration shows: the player opens, speeds up and continues each
    // reward by taps; false when it does not show.
    bool Celebrating();
    bool DoublingUp();
    // The run ended: its game over's double-up is looked for.
    void RunEnded();
    // What the game-over screen shows and paid, as its count-up starts.
    void CountUpStarted();
    // What the celebration paid, as it reports each reward paid.
    void CelebrationPaid(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward);

private:
    // With --prize-lists: the box's prize list opened, or its close button tapped; false
    // when the player has nothing to do with a list now.
    bool LookingAtPrizeList(CelebrationPopup& popup);
    bool ClosingPrizeList();

    SessionLog& m_log;
    // The celebration's control held down this frame; let go in the next.
    std::optional<engine::Vector2> m_celebrationPressed;
    // The reward whose reveal the player sped up.
    int32_t m_skippedReward = -1;
    // With --prize-lists: the reward whose box's prize list the player looked at, and
    // the list's popup while it is open over the celebration.
    int32_t m_listedReward = -1;
    std::string m_openPrizeList;
    bool m_closingPrizeList = false;
    SimulatedWait m_prizeListWait;
    // The game over's double-up after the last run ended: looked for, tapped, paid.
    enum class DoubleUp { Look, Pressed, Paying, Done } m_doubleUp = DoubleUp::Done;
    SimulatedWait m_doubleUpWait;
    SimulatedWait m_settleWait; // for the game over to settle before the banner is looked for
    int32_t m_coinsBeforeDoubleUp = 0;
    std::optional<engine::Vector2> m_doubleUpPressed;
};
