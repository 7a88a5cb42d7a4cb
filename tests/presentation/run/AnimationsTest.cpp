/*
 * Checks how animation names are picked at random from lists of names, and how a board's own,
 * default and ability-bound clip arrays become those lists. The first tests call the pickers
 * directly and repeat each random pick often enough for a wrong result to show. The board tests
 * build a runner, a board and a fallback list in SetUp, then let Initialize write into one
 * Animations object and onto two animation components, so a second call meets what the first one
 * left. The last test steers the top-menu choice through the saved character and outfit.
 */
#include "presentation/run/Animations.h"
#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "presentation/boards/HoverboardRendering.h"
#include "storage/save/facades/PlayerSave.h"

#include "support/EngineTest.h"
#include "support/PresentationTestSupport.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

using VARNOK::Orvane::Characters::Animations;
using Names = Animations::Names;

class AnimationsTest : public EngineTest {};

TEST_F(AnimationsTest, AListOfOneNameAlwaysGivesThatNameAlsoWhenExcluded) {
    Animations a;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Animations::GetRandomAnimationName({"only"}), "only");
        EXPECT_EQ(a.GetRandomAnimationNameExcluding({"only"}, std::string("only")), "only");
        // The exclusion covers the whole list here, yet the name still comes back: a list of one
        // wins over any exclusion. With two names, both excluded, the result is empty instead.
        EXPECT_EQ(a.GetRandomAnimationNameExcluding({"only"}, Names{"only", "other"}), "only");
    }
}

TEST_F(AnimationsTest, APickOfOneNameLeavesTheSharedRandomSourceAlone) {
    engine::Random::InitState(7);
    // A copy of the generator's state, compared byte by byte, shows whether a draw took place
    // without relying on which value was drawn.
    const engine::Random::State before = engine::Random::state();
    Animations a;
    Animations::GetRandomAnimationName({"run"});
    a.GetRandomAnimationNameExcluding({"grind"}, std::string("grind"));
    // Two jumps but one hangtime: the usable index range is the shorter length, 1, so this pick
    // must not draw either.
    Animations::GetRandomHoverJumps({"j", "j2"}, {"h"});
    const engine::Random::State after = engine::Random::state();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // Two names force a real draw. This shows that the comparison can tell a changed state from an
    // unchanged one.
    Animations::GetRandomAnimationName({"run", "run2"});
    const engine::Random::State drawn = engine::Random::state();
    EXPECT_NE(std::memcmp(&before, &drawn, sizeof before), 0);
}

TEST_F(AnimationsTest, AGrindNeverRepeatsTheLastGrindClipAndReachesEveryOther) {
    Animations a;
    a.GRIND = {"grindA", "grindB", "grindC"};
    // Empty at first, so it matches no clip and the first pick is free among all three; each later
    // pick chooses between the two that remain.
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string next = a.Grind(last);
        ASSERT_NE(next, last);
        seen.insert(next);
        last = next;
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AnimationsTest, BoardJumpsPairWithTheirHangtimeWithinTheShorterList) {
    const Names jumps = {"j0", "j1", "j2", "j3"};
    const Names hangs = {"h0", "h1", "h2"};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const Names pair = Animations::GetRandomHoverJumps(jumps, hangs);
        ASSERT_EQ(pair.size(), 2u);
        // Dropping the first letter leaves the index: "j2" and "h2" both give "2".
        EXPECT_EQ(pair[0].substr(1), pair[1].substr(1)) << "the jump and hangtime of one index";
        seen.insert(pair[0]);
    }
    // "j3" sits at index 3, past the three hangtimes, so it must never be drawn.
    EXPECT_EQ(seen, (std::set<std::string>{"j0", "j1", "j2"}));
}

TEST_F(AnimationsTest, ABoardJumpPickedIntoKeptNamesPairsItsHangtimeAndAnEmptyTableClearsThem) {
    Animations a;
    a.JUMP = {"board_jump_ollie_long_name", "board_jump_kickflip_long_name"};
    a.HANGTIME = {"board_hang_ollie_long_name", "board_hang_kickflip_long_name"};
    std::string jump = "left over", hang = "left over";
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        a.PickHoverboardJump(jump, hang);
        // "board_jump" and "board_hang" are both ten characters long, so equal remainders such as
        // "_ollie_long_name" prove a common index.
        EXPECT_EQ(jump.substr(10), hang.substr(10)) << "the jump and hangtime of one index";
        seen.insert(jump);
    }
    EXPECT_EQ(seen, (std::set<std::string>{a.JUMP[0], a.JUMP[1]}));
    engine::ScopedLogCapture log;
    // JUMP stays filled: one empty list is enough to leave no pair, and both strings must then
    // lose the names of the last pick.
    a.HANGTIME.clear();
    a.PickHoverboardJump(jump, hang);
    EXPECT_EQ(jump, "");
    EXPECT_EQ(hang, "");
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

TEST_F(AnimationsTest, AnEmptyListGivesNoNameAndAnError) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Animations::GetRandomAnimationName({}), "");
    Animations a;
    // The list has entries but the exclusion removes them all, a second way to end up with no
    // candidate.
    EXPECT_EQ(a.GetRandomAnimationNameExcluding({"a", "b"}, Names{"a", "b"}), "");
    // The result keeps its two elements even on failure, so reading index 0 and 1 stays valid.
    EXPECT_EQ(Animations::GetRandomHoverJumps({"j"}, {}), (Names{"", ""}));
    EXPECT_EQ(log->Count(engine::LogType::Error), 3u);
}

namespace {

using Pairs = HoverboardRendering::Pairs;
using List = HoverboardRendering::AbilityAnimationList;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
    return std::make_shared<engine::AnimationClip>(name, 0.5f);
}

// Makes an array of one pair. Without a board name the second clip is null, the form for a
// character clip that has no counterpart on the board.
Pairs Pair(const std::string& character, const std::string& board = {}) {
    return {{Clip(character), board.empty() ? nullptr : Clip(board)}};
}

} // namespace

class HoverboardRenderingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runner = engine::GameObject::Create("runner")->AddComponent<engine::Animation>();
        engine::GameObject* boardObject = engine::GameObject::Create("board");
        board = boardObject->AddComponent<engine::Animation>();
        rendering = boardObject->AddComponent<HoverboardRendering>();
        rendering->defaultHoverboardAnimation = Clip("hb_idle");
        rendering->runAnimations = Pair("h_run", "hb_run");
        rendering->landAnimations = Pair("h_land");
        rendering->jumpAnimations = Pair("h_jump", "hb_jump");
        rendering->hangtimeAnimations = Pair("h_hang");
        // The default board also has a run, to show that the board's own h_run goes first; only
        // its roll fills a gap.
        fallback.runAnimations = Pair("d_run");
        fallback.rollAnimations = Pair("d_roll", "db_roll");
    }
    // Works on the fixture's animations and added on every call, so repeated calls in one test
    // build on each other.
    void Init(const std::vector<BoardAbility>& abilities) {
        rendering->Initialize(animations, runner, board, fallback, added, abilities);
    }

    engine::Animation* runner = nullptr;
    engine::Animation* board = nullptr;
    HoverboardRendering* rendering = nullptr;
    List fallback;
    HoverboardRendering::AddedClips added;
    Animations animations;
};

TEST_F(HoverboardRenderingTest, TheBoardsOwnArraysFillTheListsAndEmptyOnesTakeTheDefaultBoards) {
    Init({});
    EXPECT_EQ(animations.RUN, Names{"h_run"});
    EXPECT_EQ(animations.ROLL, Names{"d_roll"}); // the board has no rolls of its own
    EXPECT_EQ(animations.LAND, Names{"h_land"});
    EXPECT_EQ(animations.BIG_LAND, animations.LAND);
    EXPECT_EQ(animations.SMALL_LAND, animations.LAND);
    EXPECT_EQ(animations.SMALL_JUMP, Names{"h_jump"});
    EXPECT_TRUE(animations.DODGE_LEFT.empty()); // neither the board nor the default has one
    EXPECT_EQ(animations.DEFAULT_HOVERBOARD_ANIMATION, "hb_idle");
    EXPECT_NE(board->GetState("hb_run"), nullptr);
    EXPECT_NE(board->GetState("hb_idle"), nullptr);
    EXPECT_EQ(board->GetState("h_land"), nullptr); // a pair without a board clip adds none
    EXPECT_NE(runner->GetState("d_roll"), nullptr);
    const size_t clips = added.size();
    // The same record of added clips goes in again, so clips already on the runner must be
    // recognised and not counted anew.
    Init({});
    EXPECT_EQ(added.size(), clips) << "each character clip is added once";
}

TEST_F(HoverboardRenderingTest, AbilityListsOverrideByTheirRules) {
    struct Case {
        const char* what;
        std::vector<List> lists;
        std::vector<BoardAbility> abilities;
        Names run;
    };
    // Sets the run array alone, so the cases differ only by ability, prio, order and whether that
    // array is empty.
    auto list = [](BoardAbility ability, bool prio, std::optional<Pairs> run) {
        List l;
        l.ability = ability;
        l.prio = prio;
        l.runAnimations = std::move(run);
        return l;
    };
    const std::vector<Case> cases = {
        {"a single matching list",
         {list(BoardAbility::Jumper, false, Pair("a_run"))},
         {BoardAbility::Jumper},
         {"a_run"}},
        {"a single list that matches none",
         {list(BoardAbility::Glider, false, Pair("a_run"))},
         {BoardAbility::Jumper},
         {"h_run"}},
        {"a matching list with an empty run array",
         {list(BoardAbility::Jumper, false, Pairs{})},
         {BoardAbility::Jumper},
         {"h_run"}},
        {"of two, the prio list that matches",
         {list(BoardAbility::Glider, false, Pair("g_run")), list(BoardAbility::Jumper, true, Pair("j_run"))},
         {BoardAbility::Jumper, BoardAbility::Glider},
         {"j_run"}},
        {"of two, a matching list without prio does not count",
         {list(BoardAbility::Jumper, false, Pair("j_run")), list(BoardAbility::Speed, true, Pair("s_run"))},
         {BoardAbility::Jumper},
         {"h_run"}},
        {"a later list of ability None wins",
         {list(BoardAbility::Jumper, true, Pair("j_run")), list(BoardAbility::None, false, Pair("n_run"))},
         {BoardAbility::Jumper},
         {"n_run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name lists carry over between cases. After "a_run" from the first case, the second
        // expects "h_run", which also proves that RUN is written afresh each time.
        rendering->abilityAnimationLists = c.lists;
        Init(c.abilities);
        EXPECT_EQ(animations.RUN, c.run);
    }
}

TEST_F(HoverboardRenderingTest, MismatchedJumpsAndHangtimesAndAPairWithoutCharacterClipAreErrors) {
    engine::ScopedLogCapture log;
    // jumpAnimations still holds one pair, so the lengths are 1 against 0. The mismatch is logged
    // but does not stop the filling; the null character clip does.
    rendering->hangtimeAnimations = {};
    rendering->rollAnimations = {{nullptr, Clip("hb_roll")}};
    Init({});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, HoverboardRendering::kJumpHangtimeMismatch));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "character cannot be null."));
    EXPECT_EQ(animations.HANGTIME, Names{}) << "the categories before the broken one are set";
    EXPECT_EQ(animations.ROLL, Names{"roll"}) << "the broken category and those after keep their names";
    EXPECT_FALSE(animations.DEFAULT_HOVERBOARD_ANIMATION.has_value());
    EXPECT_NE(board->GetState("hb_roll"), nullptr) << "the broken pair's board clip goes in before it stops";
}

class TopMenuTest : public presentationtest::PresentationTest {};

TEST_F(TopMenuTest, TheTopMenuClipIsTheSecondOnlyForOneCharacterInOneOutfit) {
    using CharacterId = ::Characters::CharacterId;
    struct Case {
        CharacterId character;
        int32_t outfit;
        const char* clip;
    };
    const Case cases[] = {
        {CharacterId::vidoza, 1, "topMenuSecond"},
        {CharacterId::vidoza, 0, "topMenuFirst"},
        {CharacterId::slick, 1, "topMenuFirst"},
        {CharacterId::slick, 0, "topMenuFirst"},
    };
    Animations a;
    a.TOP_MENU = {"topMenuFirst", "topMenuSecond", "topMenuThird"};
    // With a fixed seed a random pick would give the same sequence on every test run.
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(boost::describe::enum_to_string(c.character, "?")) + " " + std::to_string(c.outfit));
        PlayerSave::SetCurrentCharacterId(c.character);
        PlayerSave::SetCurrentOutfitIndex(c.outfit);
        ASSERT_EQ(PlayerSave::currentOutfitIndex(), c.outfit);
        // A random pick among three names would match eight times in a row about once in 6561
        // tries.
        for (int draw = 0; draw < 8; ++draw) {
            EXPECT_EQ(a.TopMenu(), c.clip) << "no random pick";
        }
    }
}
