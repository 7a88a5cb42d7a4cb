#pragma once
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

// The store's offers on the front screen before the first run, when asked: the current
// promotion's popup opened by its button and closed again, and the welcome pack's popup
// opened by its button and closed again. Part of HeadlessSession.
class StoreVisitScene {
public:
    StoreVisitScene(const SessionLog& log, const SessionHost& host) : m_log(log), m_host(host) {}

    bool VisitingPromotion();
    bool VisitingWelcomePack();
    // --promotion-popup and --welcome-pack, when the menus were never reached.
    void AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const;

    // The promotion's popup reached; empty when none.
    const std::string& promotionPopup() const { return m_promotionPopup; }
    bool welcomePackReached() const { return m_welcomePackReached; }

private:
    const SessionLog& m_log;
    const SessionHost& m_host;
    // The look at the current promotion's popup: from the front screen's promotion button,
    // closed by the popup's close button.
    enum class Offer { Start, Looking, Pressed, Shown, Closing, Done };
    Offer m_offer = Offer::Start;
    double m_offerSince = 0; // simulated time the step began
    std::optional<engine::Vector2> m_offerPressed;
    std::string m_offerPopup;     // the popup the current promotion's button opens
    std::string m_promotionPopup; // the popup reached; empty when none
    // The look at the welcome pack from the front screen's button.
    enum class Pack { Start, Pressed, Shown, Closing, Done };
    Pack m_pack = Pack::Start;
    SimulatedWait m_packWait;
    std::optional<engine::Vector2> m_packPressed;
    bool m_welcomePackReached = false;
};
