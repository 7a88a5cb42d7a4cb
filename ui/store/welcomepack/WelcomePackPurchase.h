#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "store/records/InAppData.h"

// What the welcome pack's views share. Buying restores the player's earlier special
// bundles first and starts a purchase only while the welcome board is still not
// owned. One buy runs at a time per view: taps during its restore or purchase are
// ignored, and the restore's answer is heard once. The purchase flow credits the
// pack, once per transaction; the views only queue a display-only celebration, and
// only the first view that hears a success does. Main thread only.
namespace Menus {
class BoardRenderTextureSetup;
}

namespace UI::WelcomePack {

// Either of the two welcome-pack products.
bool IsWelcomePackProduct(const std::string& productId);
// The pack on sale, none when the catalogue lacks it.
InAppData::Product FindPack();
// The pack's board name and the three amounts as the cells show them: coins as a
// bare number, keys and hoverboards after an "x"; empty texts when missing.
struct PackTexts {
    std::string boardName;
    std::string cell1, cell2, cell3;
};
PackTexts TextsOf(const InAppItemModel& pack);
// True for the first view asking about the success being announced; that view
// shows the celebration, the others only refresh.
bool ClaimCelebration();
// Where the buy tap was made: the popup on display, else the top screen.
std::string CurrentSource();
// The welcome board drawn into the widget; a preview built before is kept.
void ShowPackBoard(Menus::BoardRenderTextureSetup& preview, engine::ui::TextureWidget* texture);

class WelcomePackPurchase {
public:
    enum class State { Idle, Restoring, Purchasing };

    // Starts the restore; false (and nothing asked of the store) while a buy runs
    // or there is no store. boardOwned runs when the restore leaves the board owned.
    bool Start(std::function<void()> boardOwned);
    State state() const { return _buy.step; }

private:
    void OnRestoreFinished();
    void EndPurchase();

    // A copied view starts with no buy of its own.
    struct Buy {
        State step = State::Idle;
        std::function<void()> boardOwned;
    };
    engine::FreshInCopies<Buy> _buy;
    engine::Subscription _restoreFinished;
    engine::Subscriptions _purchaseEnded;
};

} // namespace UI::WelcomePack
