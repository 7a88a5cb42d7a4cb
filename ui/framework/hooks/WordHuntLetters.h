#pragma once
#include "foundation/Event.h"

// The daily word hunt's letter pick-ups as the screen controller hears them: the
// hunt sits above the UI framework and raises the notice each time the runner
// picks up a letter of the daily word; the controller shows the letter banner.
class WordHuntLetters {
public:
    static inline Event<> OnPickedUpLetter;
};
