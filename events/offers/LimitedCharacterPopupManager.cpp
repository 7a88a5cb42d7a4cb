/*
 * Answers which limited character is on offer, whether it can be had now and whether its button
 * shows. The queries and the countdowns read the character through currentCharacter(), so the
 * debug id replaces it everywhere at once. Instance() runs Initialize, which starts the countdowns
 * and rebuilds them on each resume. LimitedBoardPopupManager relies on ShouldButtonBeVisible() to
 * give this offer precedence.
 */
#include "events/offers/LimitedCharacterPopupManager.h"

#include "events/OvEventsManagerController.h"
#include "events/hooks/EventMenuModels.h"
#include "foundation/LazyInstance.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/CharacterManager.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"

namespace {

using Made = LazyInstance<LimitedCharacterPopupManager>;

} // namespace

LimitedCharacterPopupManager& LimitedCharacterPopupManager::Instance() {
    return Made::Get([] { return new LimitedCharacterPopupManager(); },
                     [](LimitedCharacterPopupManager& made) { made.Initialize(); });
}

void LimitedCharacterPopupManager::ResetForTests() {
    Made::Reset();
}

void LimitedCharacterPopupManager::Initialize() {
    // A second call would replace the subscription and restart the countdowns for nothing.
    if (_isInitialized) return;
    m_resumed = UIScreenController::OnApplicationResumed.Subscribe([this] { StartTimer(); });
    StartTimer();
    _isInitialized = true;
}

Characters::CharacterId LimitedCharacterPopupManager::currentCharacter() const {
    if (Globals::DEBUG_LIMITED_CHARACTER_POPUP)
        return static_cast<Characters::CharacterId>(Globals::debugLimitedCharacterPopupId);
    return _currentCharacter;
}

// The debug switch skips the dates altogether; otherwise now must lie after the start and before
// the expiry, with both end ticks excluded.
bool LimitedCharacterPopupManager::IsCharacterAvailable() const {
    if (Globals::DEBUG_LIMITED_CHARACTER_POPUP_IGNORE_EXPIRE) return true;
    int64_t start = CharacterManager::CharacterStartAvailabilityDate(currentCharacter()).Ticks();
    int64_t expiry = CharacterManager::CharacterExpirationDate(currentCharacter()).Ticks();
    int64_t now = Tessal::CDateTime::Now().Ticks();
    return start < now && now < expiry;
}

bool LimitedCharacterPopupManager::ShouldButtonBeVisible() const {
    return !CharacterManager::IsCharacterOwned(currentCharacter()) && IsCharacterAvailable();
}

// The dates are read once, here. After SetCurrentCharacter the countdowns move to the new
// character's dates only when this runs again, by a direct call or on a resume.
void LimitedCharacterPopupManager::StartTimer() {
    Characters::CharacterId character = currentCharacter();
    m_timers.Start(
        CharacterManager::CharacterStartAvailabilityDate(character),
        CharacterManager::CharacterExpirationDate(character), [] { OnLimitedCharacterStartedHandler.Invoke(); },
        [] { OnLimitedCharacterExpiredHandler.Invoke(); });
}

bool LimitedCharacterPopupManager::CurrentlyShownCharacterMatchesEventItem() const {
    IEventManager* manager = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
    // The value is read as a character only after the kind is known to be ExpiredLimitedCharacter.
    if (!manager || manager->GetEventType() != OvEventType::ExpiredLimitedCharacter) return false;
    bool found = false;
    Characters::CharacterId item = manager->GetEventValue<Characters::CharacterId>(found);
    std::optional<Characters::CharacterId> shown = EventMenuModels::currentlyShownModel();
    // True needs an event item, a shown model and equality; if either is absent, the answer is
    // false.
    return found && shown && *shown == item;
}
