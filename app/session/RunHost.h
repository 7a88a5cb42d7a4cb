#pragma once
#include "app/player/RunGesture.h"

#include <optional>
#include <string>

// What the run driver asks of the session it is played in: whether one of the
// session's scenes holds the run back this frame (each answer plays that scene's taps),
// and the session's side of a run's start, gestures, death and end.
class RunHost {
public:
    virtual ~RunHost() = default;
    virtual void RunStarted() = 0;
    virtual std::optional<RunGesture> NextGesture() = 0;
    virtual void WhileDead() = 0;
    virtual bool Celebrating() = 0;
    virtual bool ChoosingCharacter() = 0;
    virtual bool ChoosingBoard() = 0;
    virtual bool AnsweringWelcomeBack() = 0;
    virtual bool AnsweringAgeGate() = 0;
    virtual bool Pausing() = 0;
    virtual bool VisitingChallenges() = 0;
    virtual bool VisitingMenus() = 0;
    virtual bool VisitingBetweenRuns() = 0;
    virtual bool VisitingPromotion() = 0;
    virtual bool VisitingWelcomePack() = 0;
    virtual bool VisitingTournamentPopups() = 0;
    virtual bool WatchingQuickVideo() = 0;
    virtual bool DoublingUp() = 0;
    // True when another run follows.
    virtual bool RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause) = 0;
};
