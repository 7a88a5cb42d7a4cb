/*
 * Plays scripted visits to menu screens with injected touches and the back key, and records what
 * was seen and bought. Begin sets the seed, Start lays out a plan of legs, Step advances it one
 * frame at a time, and TakeFinished yields the record. Step first completes a touch or key in
 * progress, then deals with stray popups and time limits, and only then lets StepLeg run the
 * current leg. A leg ends through NextLeg, or through Stop, which sends the visit back to the
 * front screen. Legs share their counters and clocks, which NextLeg resets.
 */
#include "app/player/HeadlessVisits.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "progression/awards/Award.h"
#include "storage/save/facades/InventorySave.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppItemModel.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/rewards/awards/AwardCellHelper.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"
#include "ui/store/screen/upgrade/UpgradeButtonHelper.h"
#include "ui/store/screen/upgrade/UpgradeContainer.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

namespace {

using HeadlessTaps::Touch;

// In simulated seconds: a leg whose screen does not come (or whose purchase does not
// settle) in 10 s ends the visit; a tap that changed nothing is made again after half
// a second, three times at most; a store that does not answer in 20 s is given up.
constexpr double kGiveUpSeconds = 10;
constexpr double kRetapSeconds = 0.5;
constexpr int32_t kMaxTaps = 3;
// The store is dragged a few times to bring its packs into reach.
constexpr int32_t kMaxDrags = 6;
constexpr double kAnswerSeconds = 20;
// The strips centre their item on the screen's middle column.
constexpr float kScreenMiddle = 540.0f;
// Popups met on the way are closed by the back key, a few in a visit.
constexpr int32_t kMaxBackPresses = 8;
// Awards collected in one visit, at most.
constexpr int32_t kMaxCollects = 8;

UIScreenController* Screens() {
    return UIScreenController::Instance();
}

// Empty without a controller; that matches no leg's target, since Among refuses an empty name.
std::string Top() {
    const UIScreenController* screens = Screens();
    return screens ? screens->GetTopScreenName() : std::string();
}

// An empty result is read as no popup throughout the steps below.
std::string Popup() {
    const UIScreenController* screens = Screens();
    return screens && screens->isShowingPopup() ? screens->GetCurrentPopupName() : std::string();
}

// Null while the top screen is not in the controller's cache. The buying and collecting legs then
// wait a frame, while the button searches run without a parent to limit them.
engine::GameObject* TopScreenObject() {
    const UIScreenController* screens = Screens();
    UIScreen* screen = screens ? screens->GetScreenFromCache(Top()) : nullptr;
    return screen ? screen->gameObject() : nullptr;
}

bool Among(const std::vector<std::string_view>& names, const std::string& name) {
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Reads a price label as a whole number, or -1 when it holds no digit. Digits after a point are
// kept apart until the end shows what the point meant: "1.5K" is 1 * 1000 + 5 * 1000 / 10 = 1500,
// while "12.500" has no short form and becomes 12 * 1000 + 500 = 12500. Other characters, such as
// the comma in "7,500", are passed over.
int32_t HeadlessVisits::PriceShown(std::string_view text) {
    int64_t value = 0;
    int64_t fraction = 0, scale = 1;
    bool digits = false, afterPoint = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            if (afterPoint && scale < 1000000) {
                fraction = fraction * 10 + (c - '0');
                scale *= 10;
            } else {
                // Capped after each digit, so a long run of digits cannot overflow the 64-bit
                // products taken later.
                value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
            }
        } else if (c == '.' && digits) {
            afterPoint = true;
        } else if ((c == 'K' || c == 'k' || c == 'M' || c == 'm') && digits) {
            const int64_t unit = (c == 'K' || c == 'k') ? 1000 : 1000000;
            return static_cast<int32_t>(std::min<int64_t>(value * unit + fraction * unit / scale, INT32_MAX));
        }
    }
    // A point without a short form was a group separator.
    if (afterPoint) value = std::min<int64_t>(value * scale + fraction, INT32_MAX);
    return digits ? static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)) : -1;
}

// Start picks from this list by index, so its order and length decide which visit goes where.
const std::vector<std::string_view>& HeadlessVisits::Screens() {
    static const std::vector<std::string_view> screens = {
        UIScreens::CHARACTER_SCREEN, UIScreens::BOARD_SCREEN, UIScreens::CHALLENGES_SCREEN,
        UIScreens::AWARDS_SCREEN,    UIScreens::STORE_SCREEN, UIScreens::SETTINGS_POPUP,
    };
    return screens;
}

void HeadlessVisits::Begin(uint32_t seed) {
    m_seed = seed;
    // The draw count restarts with the seed, so the same seed gives the same sequence of numbers
    // to pick by.
    m_picks = 0;
    m_active = false;
    m_finished.reset();
}

// Returns an index below count, or 0 for a count of 0. The callers therefore make sure their list
// is not empty before they index it.
uint32_t HeadlessVisits::Pick(uint32_t count) {
    // Each choice its own draw from the seed, so one choice more or less in a visit
    // does not move the choices of a later one.
    std::mt19937 random(m_seed * 7919u + (m_picks++));
    return count == 0 ? 0 : static_cast<uint32_t>(random() % count);
}

// Builds the legs of one visit, from the front screen and, for the screens named here, back to it.
// The optional money purchase comes before the visit proper and returns to the front screen
// itself, so the legs after it start from the same place either way. A screen without a branch
// here gets no legs of its own.
std::vector<HeadlessVisits::Leg> HeadlessVisits::Plan(std::string_view screen, bool buyProduct) const {
    using S = UIScreens;
    // The me and shop buttons lead to their group's screen seen last; the footer then
    // leads to the one wanted.
    const std::vector<std::string_view> me = {S::CHARACTER_SCREEN, S::BOARD_SCREEN, S::AWARDS_SCREEN};
    const std::vector<std::string_view> shop = {S::STORE_SCREEN, S::UPGRADE_SCREEN, S::FREE_STUFF_SCREEN};
    std::vector<Leg> plan;
    // Tap passes a leg whose target already shows, so this one costs no touch when the visit
    // starts on the front screen.
    plan.push_back({Kind::Tap, "HomeButton", {S::FRONT_SCREEN}});
    if (buyProduct) {
        plan.push_back({Kind::Tap, "ShopButton", shop});
        plan.push_back({Kind::Tap, "StoreButton", {S::STORE_SCREEN}});
        plan.push_back({Kind::BuyProduct, nullptr, {}});
        plan.push_back({Kind::Tap, "MenuButton", {S::FRONT_SCREEN}});
    }
    if (screen == S::CHARACTER_SCREEN || screen == S::BOARD_SCREEN) {
        plan.push_back({Kind::Tap, "MeButton", me});
        plan.push_back({Kind::Tap,
                        screen == S::CHARACTER_SCREEN ? "CharactersButton" : "BoardsButton",
                        {std::string_view(screen)}});
        plan.push_back({Kind::BuyOnStrip, nullptr, {}});
        plan.push_back({Kind::Tap, "MenuButton", {S::FRONT_SCREEN}});
    } else if (screen == S::CHALLENGES_SCREEN) {
        plan.push_back({Kind::Tap, "MissionsButton", {S::CHALLENGES_SCREEN}});
        // The name has a space here, unlike the other screens' button; the search is by name, so
        // the two are not interchangeable.
        plan.push_back({Kind::Tap, "Menu Button", {S::FRONT_SCREEN}});
    } else if (screen == S::AWARDS_SCREEN) {
        plan.push_back({Kind::Tap, "MeButton", me});
        plan.push_back({Kind::Tap, "AwardsButton", {S::AWARDS_SCREEN}});
        plan.push_back({Kind::CollectAwards, nullptr, {}});
        plan.push_back({Kind::Tap, "MenuButton", {S::FRONT_SCREEN}});
    } else if (screen == S::STORE_SCREEN) {
        plan.push_back({Kind::Tap, "ShopButton", shop});
        plan.push_back({Kind::Tap, "StoreButton", {S::STORE_SCREEN}});
        plan.push_back({Kind::Tap, "BoostsButton", {S::UPGRADE_SCREEN}});
        plan.push_back({Kind::BuyUpgrade, nullptr, {}});
        plan.push_back({Kind::Tap, "MenuButton", {S::FRONT_SCREEN}});
    } else if (screen == S::SETTINGS_POPUP) {
        plan.push_back({Kind::Tap, "SettingsButton", {S::SETTINGS_POPUP}, true});
        // The settings are a popup over the front screen, so closing it is the way back and no
        // menu button follows.
        plan.push_back({Kind::Back, nullptr, {}});
    }
    return plan;
}

// Begins a visit from a clean state; whatever a previous visit left in the counters, the touch
// queue or the unread result is dropped here.
void HeadlessVisits::Start(int32_t visit) {
    const std::vector<std::string_view>& screens = Screens();
    // Consecutive visits walk the list and wrap round: with seed 4 and six screens, visit 0 takes
    // index 4, visit 1 index 5 and visit 2 index 0.
    const std::string_view screen = screens[(m_seed + static_cast<uint32_t>(visit)) % screens.size()];
    m_visit = Visit{};
    m_visit.screen = std::string(screen);
    // Only visit 0 carries the money purchase, whichever screen it goes to.
    m_plan = Plan(screen, visit == 0);
    m_leg = 0;
    m_active = true;
    m_finished.reset();
    m_pressed.reset();
    m_touches.clear();
    m_backDown = false;
    m_legWait.Reset();
    m_tapped = false;
    m_taps = 0;
    m_backPresses = 0;
    m_phase = 0;
    m_returning = false;
    // Seen from where it starts: the game over.
    if (const std::string top = Top(); !top.empty()) m_visit.seen.push_back(top);
    // Only repeats in a row are dropped: a screen announced twice is listed once, but going front,
    // store, front gives three entries. The handler writes into m_visit, so Finish disconnects it
    // before the record is handed out.
    m_shown = UIScreenController::OnChangedScreen.Subscribe([this](const std::string& name) {
        if (!name.empty() && (m_visit.seen.empty() || m_visit.seen.back() != name)) m_visit.seen.push_back(name);
    });
}

std::optional<HeadlessVisits::Visit> HeadlessVisits::TakeFinished() {
    std::optional<Visit> visit = std::move(m_finished);
    // Moving from an optional leaves it engaged, so without the reset a second call would return a
    // hollow visit instead of none.
    m_finished.reset();
    return visit;
}

// Only the start of a tap: Step lets it go on its next call, before it does anything else.
void HeadlessVisits::Press(engine::Vector2 at) {
    HeadlessTaps::Press(m_pressed, at);
    Tapped();
}

void HeadlessVisits::Tapped() {
    m_tapped = true;
    m_sinceTap.Reset();
}

// True at once when the leg has not touched anything yet, as NextLeg clears m_tapped; otherwise
// the interface gets its half second to react.
bool HeadlessVisits::RetapDue() const {
    return !m_tapped || m_sinceTap.seconds() >= kRetapSeconds;
}

// Only queues the touches; Step plays them one per call, so a drag takes six frames and no leg
// runs until the queue is empty.
void HeadlessVisits::Drag(engine::Vector2 from, engine::Vector2 to) {
    // Pressed, moved in steps, let go: one touch phase a frame.
    m_touches.push_back({engine::TouchPhase::Began, from});
    constexpr int32_t kSteps = 4;
    for (int32_t i = 1; i <= kSteps; ++i) {
        // The moves fall at a quarter, a half, three quarters and the full way. From y 200 to y
        // 900 that is 375, 550, 725 and 900, so the finger is already at its goal when it lifts.
        const float t = static_cast<float>(i) / kSteps;
        m_touches.push_back({engine::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    }
    m_touches.push_back({engine::TouchPhase::Ended, to});
    Tapped();
}

// Each leg starts with its own time, tap count and phase. The phase matters most: the buying legs
// read it as their place in a sequence and would otherwise start in the middle.
void HeadlessVisits::NextLeg() {
    ++m_leg;
    m_legWait.Reset();
    m_taps = 0;
    m_phase = 0;
    // Lets the new leg tap at once instead of waiting out the last leg's tap.
    m_tapped = false;
    if (m_leg >= m_plan.size()) {
        // The one place that marks a visit as completed; one that was stopped or given up keeps
        // the flag from its fresh record.
        m_visit.completed = true;
        Finish();
    }
}

// Gives up the plan but not the visit: Step sees m_returning and heads for the front screen, and
// Finish is called from there. m_leg stays where it was, so m_plan[m_leg] remains a valid leg.
void HeadlessVisits::Stop(const std::string& why) {
    std::printf("runner: visit to %s stopped: %s\n", m_visit.screen.c_str(), why.c_str());
    m_returning = true;
    // The way back gets ten seconds of its own.
    m_legWait.Reset();
    m_taps = 0;
}

// Ends the visit on every path, completed or not. It drops the subscriptions first, since their
// handlers write into this object, then prints the report and puts a copy of the record where
// TakeFinished finds it.
void HeadlessVisits::Finish() {
    m_active = false;
    m_shown = {};
    m_success = {};
    m_failure = {};
    m_canceled = {};
    m_unavailable = {};
    std::string line = "runner: visit " + m_visit.screen + ": seen";
    for (size_t i = 0; i < m_visit.seen.size(); ++i)
        line += (i == 0 ? " " : ", ") + m_visit.seen[i];
    if (m_visit.seen.empty()) line += " nothing";
    for (const Purchase& p : m_visit.purchases) {
        if (p.currency == "money")
            line += "; bought " + p.item + " (" + p.outcome + ", coins +" + std::to_string(p.coinsGained) + ", keys +" +
                    std::to_string(p.keysGained) + ")";
        else
            line += "; bought " + p.item + " for " + std::to_string(p.price) + " " + p.currency;
    }
    if (m_visit.purchases.empty()) line += "; bought nothing";
    std::printf("%s\n", line.c_str());
    m_finished = m_visit;
}

// One frame of the visit. The order matters: an open press, a queued drag or a held key is
// completed before anything is looked at, so a leg never starts a second touch while the first is
// still down.
bool HeadlessVisits::Step() {
    if (!m_active) return false;
    if (m_pressed) {
        HeadlessTaps::LetGo(m_pressed);
        return true;
    }
    if (!m_touches.empty()) {
        // Played and removed one at a time. The retap wait restarts with each, so it counts from
        // the end of the drag and not from when it was queued.
        Touch(m_touches.front().first, m_touches.front().second);
        m_touches.erase(m_touches.begin());
        Tapped();
        return true;
    }
    if (m_backDown) {
        // The key was set down on an earlier call; holding it for a frame and then releasing it
        // makes one press.
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        m_backDown = false;
        Tapped();
        return true;
    }
    // Frames spent on a touch or key return above, so these two clocks are ticked only on the
    // frames in between.
    m_sinceTap.Tick();
    const double waited = m_legWait.Tick();
    // Phase 1 of the product leg: a pack was tapped and its answer has not been taken yet. The
    // back key and the ten-second limit are held off meanwhile.
    const bool waitingForStore =
        !m_returning && m_leg < m_plan.size() && m_plan[m_leg].kind == Kind::BuyProduct && m_phase == 1;
    // A popup the leg does not lead to (a tutorial, a purchase's thanks) is closed by
    // the back key once it takes input; the store's own popups stay while it answers.
    const std::string popup = Popup();
    // However the interface stays busy, a visit ends within its bounds.
    if (waited > kAnswerSeconds + kGiveUpSeconds) {
        std::printf("runner: visit to %s given up on %s%s\n", m_visit.screen.c_str(), Top().c_str(),
                    popup.empty() ? "" : (" under " + popup).c_str());
        Finish();
        return false;
    }
    // A popup that is the leg's own target, such as the settings, must stay open so that Tap can
    // see it and move on.
    const bool wanted = !m_returning && m_leg < m_plan.size() && Among(m_plan[m_leg].targets, popup);
    // A Back leg closes its popup itself, with its own count of tries. On the way home that
    // exception does not apply, so popups are closed whatever leg the visit stopped on.
    if (!popup.empty() && !wanted && !waitingForStore && !(m_plan[m_leg].kind == Kind::Back && !m_returning)) {
        if (!engine::ui::Readiness::IsReady() || !RetapDue()) return true;
        // Counted over the whole visit, so a chain of different popups uses up the same eight
        // presses as one that will not close.
        if (m_backPresses >= kMaxBackPresses) {
            std::printf("runner: visit to %s: %s stays over the back key\n", m_visit.screen.c_str(), popup.c_str());
            Finish();
            return false;
        }
        ++m_backPresses;
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        m_backDown = true;
        return true;
    }
    // No popup is open from here on while returning: the branch above takes each of them, since
    // nothing counts as wanted on the way back.
    if (m_returning) {
        // Back to the front screen by the footer's menu button, else the back key.
        if (Top() == UIScreens::FRONT_SCREEN) {
            Finish();
            return true;
        }
        if (waited > kGiveUpSeconds) {
            Finish();
            return false;
        }
        if (!engine::ui::Readiness::IsReady() || !RetapDue()) return true;
        // The search stays below the top screen, so a button of the same name elsewhere is not
        // pressed. Without a screen object it covers all of them.
        engine::GameObject* screen = TopScreenObject();
        for (const char* name : {"MenuButton", "Menu Button", "HomeButton"})
            if (const std::optional<engine::Vector2> at =
                    HeadlessTaps::ReachableNamed(name, screen ? screen->transform() : nullptr)) {
                Press(*at);
                return true;
            }
        // Draws on the same count as the popups above, so presses spent there leave fewer for the
        // way back.
        if (m_backPresses++ >= kMaxBackPresses) {
            Finish();
            return false;
        }
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        m_backDown = true;
        return true;
    }
    // The store's answer has a bound of its own.
    if (waited > kGiveUpSeconds && !waitingForStore) {
        Stop("no way on from " + Top() + (popup.empty() ? std::string() : " under " + popup));
        return true;
    }
    return StepLeg(m_plan[m_leg]);
}

bool HeadlessVisits::StepLeg(const Leg& leg) {
    switch (leg.kind) {
    case Kind::Tap:
        return Tap(leg);
    case Kind::Back:
        // The popup being gone is what ends this leg, whether the key closed it or something else
        // did.
        if (Popup().empty()) {
            NextLeg();
            return true;
        }
        if (!engine::ui::Readiness::IsReady() || !RetapDue()) return true;
        // Tested only once the last press has had its half second, so the third press still gets
        // its chance before the leg gives up.
        if (m_taps++ >= kMaxTaps) {
            Stop(Popup() + " stays over the back key");
            return true;
        }
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        m_backDown = true;
        return true;
    case Kind::BuyOnStrip:
        return BuyOnStrip();
    case Kind::BuyUpgrade:
        return BuyUpgrade();
    case Kind::BuyProduct:
        return BuyProduct();
    case Kind::CollectAwards:
        return CollectAwards();
    }
    return true;
}

// Looks at where it is before it touches anything, which lets a leg pass without a tap and lets
// the result of a tap be seen on a later frame.
bool HeadlessVisits::Tap(const Leg& leg) {
    // A target screen counts only while no popup covers it; a target popup counts by itself.
    if (Among(leg.targets, Popup()) || (Popup().empty() && Among(leg.targets, Top()))) {
        NextLeg();
        return true;
    }
    if (!engine::ui::Readiness::IsReady() || !RetapDue()) return true;
    if (m_taps >= kMaxTaps) {
        Stop(std::string(leg.button) + " on " + Top() + " leads elsewhere");
        return true;
    }
    // A leg marked anywhere searches all objects of that name instead of those below the top
    // screen.
    engine::GameObject* screen = leg.anywhere ? nullptr : TopScreenObject();
    const std::optional<engine::Vector2> at =
        HeadlessTaps::ReachableNamed(leg.button, screen ? screen->transform() : nullptr);
    if (!at) return true; // it may still slide in; the leg's bound ends the wait
    Press(*at);
    // Only presses made are counted; frames spent waiting for the button cost time but no tries.
    ++m_taps;
    return true;
}

// Works in three phases: tap another item into the middle, tap its select button if it can be
// afforded, then compare the balance. Phases 0 and 1 may repeat for up to three items. Each phase
// waits for the interface to be ready, which gives the strip and the purchase time to settle in
// between.
bool HeadlessVisits::BuyOnStrip() {
    using UI::Screens::BoardScreen;
    using UI::Screens::CharacterScreen;
    if (!engine::ui::Readiness::IsReady() || !Popup().empty()) return true;
    engine::GameObject* screen = TopScreenObject();
    if (!screen) return true;
    auto* characters = screen->GetComponent<CharacterScreen>();
    auto* boards = screen->GetComponent<BoardScreen>();
    switch (m_phase) {
    case 0: {
        // A seeded tap along the strip brings another item to the middle.
        const engine::ui::Grid* grid = characters ? characters->_characterGrid.get()
                                       : boards   ? boards->_scrollGrid.get()
                                                  : nullptr;
        std::vector<engine::Vector2> cells;
        if (grid)
            for (int32_t i = 0; i < grid->transform()->childCount(); ++i)
                if (const std::optional<engine::Vector2> at =
                        HeadlessTaps::TappableAt(*grid->transform()->GetChild(i)->gameObject()))
                    cells.push_back(*at);
        // Not the middle one: that is the item shown already.
        const auto middle = std::min_element(cells.begin(), cells.end(), [](engine::Vector2 a, engine::Vector2 b) {
            return std::fabs(a.x - kScreenMiddle) < std::fabs(b.x - kScreenMiddle);
        });
        if (middle != cells.end()) cells.erase(middle);
        // Moves on even when no other cell is in reach; phase 1 then judges the item already in
        // the middle.
        m_phase = 1;
        if (!cells.empty()) Press(cells[Pick(static_cast<uint32_t>(cells.size()))]);
        return true;
    }
    case 1: {
        // The select button under the middle item: bought when it asks coins or keys
        // the balance holds.
        engine::GameObject* button = nullptr;
        engine::GameObject* buy = nullptr;
        engine::GameObject* key = nullptr;
        const engine::ui::Label* price = nullptr;
        std::string item;
        int32_t cost = -1;
        if (characters) {
            // Buttons that cannot be tapped or are not in the Buy state are passed over. If
            // several qualify, the last one found is used.
            for (CharacterSelectButton* b : screen->GetComponentsInChildren<CharacterSelectButton>())
                if (HeadlessTaps::TappableAt(*b->gameObject()) &&
                    b->activeState() == CharacterSelectButton::ButtonStates::Buy) {
                    button = b->gameObject();
                    buy = b->_buyContent.get();
                    key = b->_keySprite.get();
                    price = b->_priceLabel.get();
                    item = boost::describe::enum_to_string(b->shownCharacter(), "?");
                    cost = b->unlockPrice();
                }
        } else if (boards) {
            // The boards' branch leaves cost at -1, so their price is read from the label below.
            for (BoardSelectButton* b : screen->GetComponentsInChildren<BoardSelectButton>())
                if (HeadlessTaps::TappableAt(*b->gameObject()) &&
                    b->activeState() == BoardSelectButton::ButtonStates::Buy) {
                    button = b->gameObject();
                    buy = b->_buy.get();
                    key = b->_keySprite.get();
                    price = b->_priceLabel.get();
                    item = boost::describe::enum_to_string(b->shownBoard(), "?");
                }
        }
        // An item's own price wins; the label is read only when there is none. A label without
        // digits keeps the cost at -1, which the check below refuses.
        if (cost < 0 && price) cost = PriceShown(price->text());
        // The key sprite being visible is what tells keys from coins, and so which balance the
        // cost is held against.
        const bool keys = key && key->activeInHierarchy();
        const int32_t balance = keys ? InventorySave::keys() : InventorySave::coins();
        // A cost of 0 is refused as well: the purchase is recognised later by a drop in the
        // balance, and a free item would cause none.
        if (!button || !buy || !buy->activeInHierarchy() || cost <= 0 || cost > balance) {
            // Not for sale, or beyond the balance: another item along the strip, a few times.
            if (++m_taps < kMaxTaps)
                m_phase = 0;
            else
                NextLeg();
            return true;
        }
        m_pending = Purchase{};
        m_pending.screen = Top();
        m_pending.item = item;
        m_pending.currency = keys ? "keys" : "coins";
        m_pending.price = cost;
        // Read before the tap, since the last phase measures the purchase against these two.
        m_coinsBefore = InventorySave::coins();
        m_keysBefore = InventorySave::keys();
        if (const std::optional<engine::Vector2> at = HeadlessTaps::TappableAt(*button)) Press(*at);
        m_phase = 2;
        return true;
    }
    default: {
        // Settled: what left the balance is what it cost.
        const int32_t paid = m_pending.currency == "keys" ? m_keysBefore - InventorySave::keys()
                                                          : m_coinsBefore - InventorySave::coins();
        // 1200 coins before and 900 after record a price of 300, whatever the label said. If
        // nothing left the balance, the tap bought nothing and no purchase is recorded.
        if (paid > 0) {
            m_pending.price = paid;
            (m_pending.currency == "keys" ? m_visit.keysPaid : m_visit.coinsPaid) += paid;
            m_visit.purchases.push_back(m_pending);
        }
        NextLeg();
        return true;
    }
    }
}

// Taps one ready award per call and returns, so the list is read afresh each time and no row is
// kept from one frame to the next. The leg ends when no ready award is in reach or eight were
// tapped.
bool HeadlessVisits::CollectAwards() {
    // The celebration a collect opens is played by the session before this runs again.
    if (!engine::ui::Readiness::IsReady() || !RetapDue() || !Popup().empty()) return true;
    engine::GameObject* screen = TopScreenObject();
    if (!screen) return true;
    // Ready awards lead the list; a collected one moves on, so each is tapped once.
    if (m_taps < kMaxCollects)
        for (AwardCellHelper* row : screen->GetComponentsInChildren<AwardCellHelper>()) {
            const Award* award = row->currentAward().get();
            // Rows without an award are skipped along with those that are not ready.
            if (!award || award->awardState() != AwardState::Collectible) continue;
            // Searched below its own row, as the rows share the button's name.
            if (const std::optional<engine::Vector2> at =
                    HeadlessTaps::ReachableNamed("CollectButton", row->transform())) {
                Press(*at);
                ++m_taps;
                return true;
            }
        }
    NextLeg();
    return true;
}

// Two phases: tap one affordable row, then measure what it cost. A row is picked by seed from
// those that can be tapped and paid for right now; the list is not scrolled.
bool HeadlessVisits::BuyUpgrade() {
    if (!engine::ui::Readiness::IsReady() || !Popup().empty()) return true;
    engine::GameObject* screen = TopScreenObject();
    if (!screen) return true;
    if (m_phase == 0) {
        // The rows in reach whose price the coins cover.
        struct Offer {
            engine::Vector2 at;
            const UpgradeContainer* row;
            int32_t price;
        };
        std::vector<Offer> offers;
        for (UpgradeContainer* row : screen->GetComponentsInChildren<UpgradeContainer>()) {
            // A consumable's price is the one its button shows.
            const UpgradeButtonHelper* button = row->_buttonHelper.get();
            const engine::ui::Label* label = button ? button->_buttonLabel.get() : nullptr;
            // The row's own price is used when it is 0 or more, otherwise the button's label is
            // read; with neither, the -1 drops the row on the next line.
            const int32_t price = row->price() >= 0 ? row->price() : label ? PriceShown(label->text()) : -1;
            if (price <= 0 || price > InventorySave::coins()) continue;
            if (const std::optional<engine::Vector2> at = HeadlessTaps::ReachableNamed("BuyButton", row->transform()))
                offers.push_back({*at, row, price});
        }
        // Nothing affordable in reach is a normal outcome: the leg ends without a purchase and the
        // visit goes on.
        if (offers.empty()) {
            NextLeg();
            return true;
        }
        // The offer and its row are used only within this call; what the next phase needs is
        // copied into m_pending.
        const Offer& offer = offers[Pick(static_cast<uint32_t>(offers.size()))];
        m_pending = Purchase{};
        m_pending.screen = Top();
        m_pending.item = boost::describe::enum_to_string(offer.row->upgradeType(), "?");
        m_pending.currency = "coins";
        m_pending.price = offer.price;
        m_coinsBefore = InventorySave::coins();
        m_keysBefore = InventorySave::keys();
        Press(offer.at);
        m_phase = 1;
        return true;
    }
    // Coins only, as the offers were chosen by the coin balance: 500 before and 350 after record
    // 150, and no change records nothing.
    const int32_t paid = m_coinsBefore - InventorySave::coins();
    if (paid > 0) {
        m_pending.price = paid;
        m_visit.coinsPaid += paid;
        m_visit.purchases.push_back(m_pending);
    }
    NextLeg();
    return true;
}

// Works in three phases: find a pack and tap it, wait for the store's answer, then record the
// payout. Unlike the other buying legs it records the attempt whatever the outcome, since a failed
// or unanswered purchase is a result too.
bool HeadlessVisits::BuyProduct() {
    using InApp::InAppManager;
    InAppManager* store = InAppManager::instance();
    switch (m_phase) {
    case 0: {
        if (!engine::ui::Readiness::IsReady() || !Popup().empty()) return true;
        engine::GameObject* screen = TopScreenObject();
        // Without a store or a screen the leg just waits, and its ten-second limit ends it.
        if (!screen || !store) return true;
        // The packs' cells are those whose button shows a store price.
        std::set<std::string> prices;
        // The prices are compared as the localized text the player sees, so no number has to be
        // read from them; offers at the same price share one entry.
        for (const auto& [id, offer] : InAppManager::GetActiveInAppOffers())
            if (offer) prices.insert(offer->localizedPrice());
        std::vector<engine::Vector2> packs;
        for (StoreContainerSmall* cell : screen->GetComponentsInChildren<StoreContainerSmall>()) {
            const engine::ui::Label* price = cell->_priceLabel.get();
            const UIButtonOverlayOff* button = cell->_buttonStateColor.get();
            // Drops the cells whose label is not one of those prices.
            if (!price || !button || !prices.contains(price->text())) continue;
            if (const std::optional<engine::Vector2> at =
                    HeadlessTaps::TappableAt(*cell->_buttonStateColor->gameObject()))
                packs.push_back(*at);
        }
        if (packs.empty() && m_taps < kMaxDrags) {
            // The packs lie further down the store: the finger drags the list up.
            // The drag starts on a control of the list that a tap reaches, the lowest one.
            std::optional<engine::Vector2> from;
            for (engine::ui::DragScrollView* handle : screen->GetComponentsInChildren<engine::ui::DragScrollView>())
                if (const std::optional<engine::Vector2> at = HeadlessTaps::TappableAt(*handle->gameObject()))
                    if (!from || at->y < from->y) from = at;
            // A try with no handle in reach is counted too, so the search ends after six rounds
            // either way.
            ++m_taps;
            // Screen y grows upwards here: a smaller y is lower down, and adding 700 moves the
            // finger up.
            if (from) Drag(*from, {from->x, from->y + 700.0f});
            return true;
        }
        if (packs.empty()) {
            std::printf("runner: visit to %s: no pack in reach on the store\n", m_visit.screen.c_str());
            NextLeg();
            return true;
        }
        m_pending = Purchase{};
        m_pending.screen = Top();
        m_pending.currency = "money";
        // An empty m_answer means the store has not answered, so an earlier purchase's answer must
        // go before the tap.
        m_answer.clear();
        m_coinsBefore = InventorySave::coins();
        m_keysBefore = InventorySave::keys();
        // The first answer wins: once m_answer is set, later events change neither the outcome nor
        // the item. The item's name comes from the event, because the tapped cell gives only a
        // position.
        const auto answered = [this](const std::string& id, const char* outcome) {
            if (!m_answer.empty()) return;
            m_pending.item = id;
            m_answer = outcome;
        };
        // All four subscriptions are in place before the press, so an answer that comes quickly is
        // not missed.
        m_success =
            store->onPurchaseSuccess.Subscribe([answered](const std::string& id, bool) { answered(id, "completed"); });
        m_failure = store->onPurchaseFailure.Subscribe(
            [answered](const std::string& id, InAppPurchase::PurchaseResult) { answered(id, "failed"); });
        m_canceled = store->onPurchaseCanceled.Subscribe(
            [answered](const std::string& id, InAppPurchase::PurchaseResult) { answered(id, "canceled"); });
        m_unavailable = store->onPurchaseItemNotAvailable.Subscribe(
            [answered](const std::string& id, InAppPurchase::PurchaseResult) { answered(id, "unavailable"); });
        Press(packs[Pick(static_cast<uint32_t>(packs.size()))]);
        m_phase = 1;
        return true;
    }
    case 1:
        // The clock has run since the leg began, so time spent on dragging the list counts towards
        // these twenty seconds.
        if (m_answer.empty() && m_legWait.seconds() < kAnswerSeconds) return true;
        if (m_answer.empty()) m_answer = "unanswered";
        // Leaving phase 1 also lets Step use the back key again, which closes the popups the
        // purchase leaves behind.
        m_phase = 2;
        // The settling phase gets a fresh ten seconds; after a long wait for the store it would
        // otherwise be stopped at once.
        m_legWait.Reset();
        return true;
    default: {
        // The payout is in once the store's popups are gone and the screen settled.
        if (!engine::ui::Readiness::IsReady() || !Popup().empty()) return true;
        m_pending.outcome = m_answer;
        // Measured from the balances and not from the offer: 100 coins before and 1100 after give
        // a gain of 1000, and a canceled purchase normally gives 0.
        m_pending.coinsGained = InventorySave::coins() - m_coinsBefore;
        m_pending.keysGained = InventorySave::keys() - m_keysBefore;
        m_visit.purchases.push_back(m_pending);
        // Dropped as soon as the purchase is recorded, so a late event cannot write into m_pending
        // while a later leg uses it.
        m_success = {};
        m_failure = {};
        m_canceled = {};
        m_unavailable = {};
        NextLeg();
        return true;
    }
    }
}
