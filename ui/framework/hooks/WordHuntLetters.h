#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"

// The daily word hunt as the screen controller meets it: the hunt sits above the UI
// framework and raises the notice each time the runner picks up a letter of the
// daily word (the controller shows the letter banner); as the controller starts it
// asks for today's word when the one kept has expired.
class WordHuntLetters {
public:
    static inline Event<> OnPickedUpLetter;
};

// Installed by the live events (events/); until then no word is asked for.
class IWordHuntDownloads {
public:
    virtual ~IWordHuntDownloads() = default;
    virtual void DownloadDailyWordIfExpired() = 0;
};

class WordHuntDownloads : public HookSlot<IWordHuntDownloads> {
public:
    static void DownloadDailyWordIfExpired() { Call<&IWordHuntDownloads::DownloadDailyWordIfExpired>(); }
};
