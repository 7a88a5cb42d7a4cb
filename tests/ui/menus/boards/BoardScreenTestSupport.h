/*
 * Builds the world the board tests run in and gives them the means to drive it. SetUp clears the
 * shared managers, registers a template for each catalogue board and stops on the front screen; a
 * test then changes saves, catalogue rows or the event answers, calls Open and taps through the
 * hit test. The fixture's own event source is installed as the live one, so writing to its fields
 * is enough to change what the screen is told. Expected, Listed and Built give the boards by rule,
 * by the screen's list and by the strip's states.
 */
#pragma once
// The board screen over the shipped catalogue, in a started screen controller,
// with a preview factory and a board template for every board (a test may take
// one away), and the live events' answers a test sets.
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/BoardScreenView.h"
#include "progression/hooks/LiveEvents.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/helpers/OverlayIndex.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"

#include <boost/describe/enum_to_string.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace boardstest {

using UI::Screens::BoardScreen;
using BoardId = Info::Boards::BoardId;
using Data::Managers::BoardManager;

// The enumerator's name serves as the template's name and as the bundle's serialized id, so both
// follow a renamed board. A value without a described name gives "?".
inline std::string NameOf(BoardId id) {
    return boost::describe::enum_to_string(id, "?");
}

// A special event of the type and board a test sets.
class TestEvent : public ILiveEvents::IActiveEvent {
public:
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return std::nullopt; }
    std::optional<BoardId> GetBoardValue() const override { return board; }
    std::vector<Characters::CharacterId> GetCharacterList() const override { return {}; }

    OvEventType type = OvEventType::None;
    std::optional<BoardId> board;
};

class TestLiveEvents : public ILiveEvents {
public:
    // None as the wanted type means any event, while None as the event's own type means nothing
    // runs. With a SpecialPowerBoard event set, asking for None or SpecialPowerBoard gives it and
    // asking for ExpiredLimitedBoard gives null.
    const IActiveEvent* GetActiveEventManager(OvEventType desired) const override {
        if (event.type == OvEventType::None) return nullptr;
        return desired == OvEventType::None || desired == event.type ? &event : nullptr;
    }
    // An empty huntBoard equals no board, so no board is a hunt prize until a test sets one.
    bool IsBoardAwardedInCurrentPeriod(BoardId board) const override { return huntBoard == board; }

    TestEvent event;
    std::optional<BoardId> huntBoard;
};

class BoardScreenTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(960, 1440); // a 320-wide layout, as the strip's taps expect
        BoardScreenManager::ResetForTests();
        BoardManager::ResetForTests();
        BoardScreenView::Install(&BoardScreenViewSource::Instance());
        LiveEvents::Install(&events);
        // A set, so boards that share a model name lead to one preview setup between them.
        std::set<std::string> models;
        for (const auto& [id, board] : Info::Boards::boardData()) {
            models.insert(board.boardModelName);
            const std::string name = NameOf(id);
            // The name is captured by value because the builder can run long after this loop has
            // ended.
            Register(std::string(HoverboardModelFactory::kBundleFolder) + name, [name](engine::GameObject& root) {
                root.AddComponent<HoverboardBundle>()->_serializedBoardId = name;
            });
        }
        engine::GameObject* go = engine::GameObject::Create("BoardPreviews");
        // The object stays inactive until the list below is filled, so the factory first becomes
        // active with its setups in place.
        go->SetActive(false);
        factory = go->AddComponent<Menus::HoverboardModelPreviewFactory>();
        for (const std::string& model : models) {
            Menus::HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = model;
            factory->hoverboards.push_back(setup);
        }
        go->SetActive(true);
        engine::Resources::RegisterTemplate<BoardScreen>();
        // The typed registration above takes no path, so the screen's path is added to the
        // fixture's list by hand.
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) +
                             std::string(UIScreens::BOARD_SCREEN));
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        Controller().PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
    void TearDown() override {
        // The hook was given the address of a fixture member, so it must be removed before the
        // fixture goes.
        LiveEvents::Remove(&events);
        BoardScreenView::Remove(&BoardScreenViewSource::Instance());
        ScreenControllerTest::TearDown();
        BoardScreenManager::ResetForTests();
        BoardManager::ResetForTests();
        Info::Boards::ResetForTests(); // a test's own catalogue rows go
    }
    // A board has no preview: its template is gone.
    void DropTemplate(BoardId board) {
        // The path is put together as in SetUp; the two must change together or nothing is
        // dropped.
        engine::Resources::UnregisterTemplate(std::string(HoverboardModelFactory::kBundleFolder) + NameOf(board));
    }
    // Pushes the screen and reads it back from the controller's cache. The check is an EXPECT
    // because a fatal assertion cannot stand in a function that returns a value.
    BoardScreen* Open() {
        controller->PushScreen(UIScreens::BOARD_SCREEN);
        Frames(5);
        auto* screen = dynamic_cast<BoardScreen*>(controller->GetScreenFromCache(UIScreens::BOARD_SCREEN));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void Leave() {
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
    // Gives the strip's movement time to end, so that centres and hit tests are read at rest.
    void Settle() { Frames(120); }
    std::optional<BoardId> Centred(BoardScreen* screen) const { return screen->CentredBoard(); }
    engine::GameObject* CellOf(BoardScreen* screen, BoardId board) const {
        OverlayIndex* cell = screen->CellOf(board);
        return cell ? cell->gameObject() : nullptr;
    }
    // Taps an object through the hit test; fails when something covers it.
    void TapObject(engine::GameObject* object) {
        // A fatal assertion leaves just this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(object, nullptr);
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*object);
        ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, object) << object->name() << " is covered";
        Tap(at);
        Settle();
    }
    void TapCell(BoardScreen* screen, BoardId board) { TapObject(CellOf(screen, board)); }
    // The object of that name under the screen, at any depth.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        // Depth first, the root included, and the first match in child order wins. Inactive
        // objects are found too, so a match may not be on show.
        if (root->name() == name) return root;
        engine::Transform* t = root->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (engine::GameObject* found = Find(t->GetChild(i)->gameObject(), name)) return found;
        return nullptr;
    }
    // The boards the strip should list now, in catalogue order.
    static std::vector<BoardId> Expected(std::optional<BoardId> eventBoard = std::nullopt) {
        // A board is listed when it is owned, when it is active, or when it is the event's. The
        // starter pack board is the exception: being active does not list it, but owning it or an
        // event does.
        std::vector<BoardId> list;
        for (BoardId id : Info::Boards::boardOrder())
            if (BoardManager::IsBoardOwned(id) ||
                (BoardManager::IsBoardActive(id) && id != BoardId::starterPackBoard01) || eventBoard == id)
                list.push_back(id);
        return list;
    }
    static std::vector<BoardId> Listed(BoardScreen* screen) {
        std::vector<BoardId> list;
        for (const auto& entry : screen->boardList())
            list.push_back(entry.first);
        return list;
    }
    static std::vector<BoardId> Built(BoardScreen* screen) {
        std::vector<BoardId> list;
        for (const auto& state : screen->scrollBoardStates())
            list.push_back(state.boardId);
        return list;
    }

    TestLiveEvents events;
    Menus::HoverboardModelPreviewFactory* factory = nullptr;
};

} // namespace boardstest
