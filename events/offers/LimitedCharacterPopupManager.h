#pragma once
#include <memory>

#include "engine/loop/Event.h"
#include "events/offers/LimitedOfferTimer.h"
#include "progression/records/Characters.h"

// The limited character offer: which character (and outfit) the limited-character
// popup presents, whether the offer runs now (strictly between its start and
// expiry, local time) and whether its button shows. Counts down to the start and
// expiry; every resume rebuilds the countdowns. Nothing is saved. Main thread.
class LimitedCharacterPopupManager {
public:
    static constexpr Characters::CharacterId kDefaultCharacter = Characters::CharacterId::buenosAiresCharacter01;

    static inline engine::Event<> OnLimitedCharacterStartedHandler;
    static inline engine::Event<> OnLimitedCharacterExpiredHandler;

    static LimitedCharacterPopupManager& Instance();
    static void ResetForTests();

    Characters::CharacterId currentCharacter() const;
    void SetCurrentCharacter(Characters::CharacterId value) { _currentCharacter = value; }
    int32_t currentThemeIndex() const { return _currentThemeIndex; }
    void SetCurrentThemeIndex(int32_t value) { _currentThemeIndex = value; }
    bool IsCharacterAvailable() const;
    bool ShouldButtonBeVisible() const;
    void StartTimer();
    bool CurrentlyShownCharacterMatchesEventItem() const;
    const LimitedOfferTimer& timers() const { return m_timers; }

private:
    LimitedCharacterPopupManager() = default;
    void Initialize();

    Characters::CharacterId _currentCharacter = kDefaultCharacter;
    int32_t _currentThemeIndex = 0;
    bool _isInitialized = false;
    LimitedOfferTimer m_timers;
    engine::Connection m_resumed;
};
