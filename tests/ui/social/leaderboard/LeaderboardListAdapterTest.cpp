// The leaderboard's rows bound to recycled row widgets: template kinds per owner,
// the drag lock set on every binding, a reused row that drops what it showed before,
// the overlay anchor, and a row type without a template.
#include "ui/social/leaderboard/FriendHelperHighScore.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "support/EngineTest.h"
#include "ui/framework/list/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Type = LeaderboardCellType;

// Builds one part of a row template: a new object called name, parented to the row, carrying one
// T. The returned component belongs to that child object, so the helper fields filled from it
// point into the template itself.
template <class T>
T* Part(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateAsset(name);
    go->transform()->SetParent(parent.transform(), false);
    return go->AddComponent<T>();
}

// Builds its row templates by hand in SetUp, so the tests need no prefab from the game. A test
// fills content, makes an adapter over it and asks for containers by row index. The adapter works
// on the fixture's own vector: binding sets OnUpdateCell on content[0], which one test checks, so
// content must stay in place while an adapter is in use.
class LeaderboardListAdapterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* row = engine::GameObject::CreateAsset("FriendRow");
        row->AddComponent<engine::ui::Widget>()->SetDimensions(280, 40);
        // The friend, space and header templates all carry a DragScrollView, since the drag lock
        // is read from it through DragEnabled, which does not check for a missing one.
        row->AddComponent<engine::ui::DragScrollView>();
        auto* helper = row->AddComponent<FriendHelperHighScore>();
        helper->_friendRank = Part<engine::ui::Label>(*row, "Rank");
        helper->_unrankedBulletPoint = Part<engine::ui::Sprite>(*row, "Bullet");
        helper->_friendName = Part<engine::ui::Label>(*row, "Name");
        helper->_friendScore = Part<engine::ui::Label>(*row, "Score");
        helper->_friendPicture = Part<engine::ui::TextureWidget>(*row, "Picture");
        helper->_friendBackground = Part<engine::ui::Sprite>(*row, "Background");
        helper->_medal = Part<engine::ui::Sprite>(*row, "Medal");
        helper->_shadow = Part<engine::ui::Sprite>(*row, "Shadow");
        helper->_flag = Part<engine::ui::Sprite>(*row, "Flag");
        // The same pointer as the fixture's, so a test can tell by identity that a row shows the
        // placeholder picture and not merely one that looks like it.
        helper->_dummyImage = dummyImage;
        // The score sits right, the name left: room enough for short names.
        helper->_friendName->transform()->SetLocalPosition({-100, 0, 0});
        helper->_friendName->SetDimensions(60, 20);
        helper->_friendScore->transform()->SetLocalPosition({130, 0, 0});
        helper->_friendScore->SetDimensions(60, 20);
        templates.friendRow = row;
        engine::GameObject* space = engine::GameObject::CreateAsset("SpaceRow");
        space->AddComponent<engine::ui::Widget>()->SetDimensions(280, 20);
        space->AddComponent<engine::ui::DragScrollView>();
        templates.spaceRow = space;
        engine::GameObject* header = engine::GameObject::CreateAsset("HeaderRow");
        header->AddComponent<engine::ui::Widget>()->SetDimensions(280, 30);
        header->AddComponent<engine::ui::DragScrollView>();
        auto* headerHelper = header->AddComponent<LeaderboardHeaderHelper>();
        headerHelper->_label = Part<engine::ui::Label>(*header, "Label");
        headerHelper->_background = Part<engine::ui::Sprite>(*header, "Background");
        templates.headerRow = header;
    }

    // The friend has an offline profile with a name but no fbProfile, so its row starts without a
    // picture. A test that wants one adds the profile and fires updated.
    static std::shared_ptr<Friend> MakeFriend(const std::string& name, int score) {
        auto f = std::make_shared<Friend>();
        f->score = score;
        f->offlineProfile = std::make_shared<OfflineProfile>();
        f->offlineProfile->name = name;
        return f;
    }
    // Rank 3 and the first placeholder are set whatever the type, which is why the tests can
    // expect the text "3" on a friend's row and the score of dummyData[0] on a placeholder's. A
    // Friend row that is going to be bound should be given an entry; the default is null.
    static LeaderboardCell Row(Type type, bool lock, std::shared_ptr<Friend> entry = nullptr) {
        LeaderboardCell cell;
        cell.cellType = type;
        cell.lockList = lock;
        cell.friendEntry = std::move(entry);
        cell.rank = 3;
        cell.dummyFriend = LeaderboardDummyData::dummyData[0];
        return cell;
    }
    // The lock shows up inverted here: a cell with lockList true must leave the row's
    // DragScrollView disabled, so callers compare with !lock.
    static bool DragEnabled(const UI::TScrollView::Container& c) {
        return c.prefabInstance->GetComponent<engine::ui::DragScrollView>()->enabled();
    }
    // For rows made from the friend template; the space and header templates have no
    // FriendHelperHighScore to dereference.
    static FriendHelperHighScore& Helper(const UI::TScrollView::Container& c) {
        return *c.prefabInstance->GetComponent<FriendHelperHighScore>();
    }

    std::shared_ptr<engine::Texture2D> dummyImage = std::make_shared<engine::Texture2D>(2, 2);
    LeaderboardListAdapter::Templates templates;
    std::vector<LeaderboardCell> content;
};

TEST_F(LeaderboardListAdapterTest, TemplateKindsPerOwner) {
    content = {Row(Type::Friend, false), Row(Type::Player, false), Row(Type::DummyFriend, false),
               Row(Type::Space, false),  Row(Type::Header, false), Row(Type::Facebook, false)};
    LeaderboardListAdapter screen(content, templates, LeaderboardListAdapter::Kinds::Screen, nullptr);
    LeaderboardListAdapter tab(content, templates, LeaderboardListAdapter::Kinds::GameOverTab, nullptr);
    // Indexed like content. The screen folds types together: the placeholder at index 2 and the
    // Facebook row at index 5 both share kind 0 with the friend, so Space becomes 2 and Header 3.
    // The tab gives the six types six different kinds, so there Space is 3 and Header 4.
    const int screenKinds[] = {0, 1, 0, 2, 3, 0};
    const int tabKinds[] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(screen.GetModelType(i), screenKinds[i]) << i;
        EXPECT_EQ(tab.GetModelType(i), tabKinds[i]) << i;
    }
}

TEST_F(LeaderboardListAdapterTest, ARecycledRowTakesTheDragLockOfTheRowItNowShows) {
    struct Case {
        Type first;
        bool firstLock;
        Type second;
        bool secondLock;
    };
    // The lock flips in each pair, so a row that kept its former drag state would fail the second
    // check. With {Friend, true, Friend, false} dragging is disabled first and enabled after the
    // reuse. The types in a pair share a row layout: friend, player and placeholder mix, while
    // Space and Header are paired with themselves.
    const Case cases[] = {
        {Type::Friend, true, Type::Friend, false},      {Type::Friend, false, Type::Friend, true},
        {Type::Player, true, Type::Friend, false},      {Type::DummyFriend, true, Type::Friend, false},
        {Type::Friend, false, Type::DummyFriend, true}, {Type::Space, true, Type::Space, false},
        {Type::Header, true, Type::Header, false},
    };
    for (const Case& c : cases) {
        content = {Row(c.first, c.firstLock, MakeFriend("a", 10)), Row(c.second, c.secondLock, MakeFriend("b", 5))};
        LeaderboardListAdapter adapter(content, templates, LeaderboardListAdapter::Kinds::Screen, nullptr);
        // A null container asks the adapter for a new row; passing that container back below asks
        // it to rebind the same one to another index.
        auto container = adapter.GetContainer(nullptr, 0, false);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(DragEnabled(*container), !c.firstLock);
        auto reused = adapter.GetContainer(container, 1, false);
        // Checks that the row really was reused. A fresh container would start without the old
        // lock and the next check would prove nothing.
        ASSERT_EQ(reused, container);
        EXPECT_EQ(DragEnabled(*reused), !c.secondLock)
            << static_cast<int>(c.first) << " then " << static_cast<int>(c.second);
    }
}

TEST_F(LeaderboardListAdapterTest, AFriendsRowReusedForAPlaceholderForgetsTheFriend) {
    auto friendEntry = MakeFriend("Sam", 4200);
    content = {Row(Type::Friend, false, friendEntry), Row(Type::DummyFriend, false)};
    // Dark on the first row and left at its default on the second, so a background that was not
    // set again on reuse would show.
    content[0].useDarkColor = true;
    LeaderboardListAdapter adapter(content, templates, LeaderboardListAdapter::Kinds::Screen, nullptr);
    auto container = adapter.GetContainer(nullptr, 0, false);
    // The reference stays good for the whole test because the container is rebound and keeps its
    // row object; the checks after the reuse look at the same widgets.
    FriendHelperHighScore& row = Helper(*container);
    EXPECT_EQ(row._friendName->text(), "Sam");
    EXPECT_EQ(row._friendScore->text(), "4200");
    EXPECT_EQ(row._friendRank->text(), "3");
    EXPECT_EQ(row._friendBackground->color(), engine::Color(FriendHelperHighScore::kDarkColor));
    EXPECT_EQ(row._friendPicture->mainTexture(), dummyImage) << "no picture yet";
    ASSERT_TRUE(content[0].OnUpdateCell);
    // The picture arrives: the row follows it.
    auto picture = std::make_shared<engine::Texture2D>(4, 4);
    friendEntry->fbProfile = std::make_shared<FacebookProfile>();
    friendEntry->fbProfile->name = "Sam";
    friendEntry->fbProfile->image = picture;
    // Changing the profile alone tells the row nothing; firing updated is what makes it read the
    // picture again.
    friendEntry->updated.Invoke();
    EXPECT_EQ(row._friendPicture->mainTexture(), picture);

    // The same container now goes to the placeholder at index 1. Everything the friend left behind
    // has to be overwritten or cleared: entry, score, dark background and picture.
    adapter.GetContainer(container, 1, false);
    EXPECT_TRUE(row.isDummy());
    EXPECT_EQ(row.shownFriend(), nullptr);
    EXPECT_EQ(row._friendScore->text(), std::to_string(LeaderboardDummyData::dummyData[0].score));
    EXPECT_EQ(row._friendBackground->color(), engine::Color(FriendHelperHighScore::kClearColor));
    EXPECT_FALSE(row._medal->gameObject()->activeSelf());
    EXPECT_EQ(row._friendPicture->mainTexture(), dummyImage);
    // A second picture and a second event for the old friend. If the binding had left its
    // subscription in place, this would put the 8 by 8 texture on a row that now shows a
    // placeholder.
    friendEntry->fbProfile->image = std::make_shared<engine::Texture2D>(8, 8);
    friendEntry->updated.Invoke();
    EXPECT_EQ(row._friendPicture->mainTexture(), dummyImage) << "no longer follows the friend";
}

TEST_F(LeaderboardListAdapterTest, TheOverlayAnchorIsReportedWhenItsRowIsBound) {
    // Just the spacer is marked as the anchor, so binding the player's row must report nothing.
    content = {Row(Type::Player, true), Row(Type::Space, true)};
    content[1].adjustOverlay = true;
    std::vector<std::string> anchors;
    LeaderboardListAdapter adapter(content, templates, LeaderboardListAdapter::Kinds::Screen,
                                   [&](engine::Transform& t) { anchors.push_back(t.gameObject()->name()); });
    adapter.GetContainer(nullptr, 0, false);
    // The last argument marks a measuring pass. The anchor row is bound here, but the callback has
    // to stay silent; the same call with false then reports it exactly once.
    adapter.GetContainer(nullptr, 1, true);
    EXPECT_TRUE(anchors.empty()) << "not on a measuring pass";
    adapter.GetContainer(nullptr, 1, false);
    ASSERT_EQ(anchors.size(), 1u);
}

TEST_F(LeaderboardListAdapterTest, ARowTypeWithoutATemplateIsLoggedAndShownAsAFriendRow) {
    engine::CaptureLogOutput logs;
    engine::Debug::AddOutput(&logs);
    content = {Row(Type::Facebook, false)};
    LeaderboardListAdapter adapter(content, templates, LeaderboardListAdapter::Kinds::Screen, nullptr);
    auto container = adapter.GetContainer(nullptr, 0, false);
    // Taken off before the first assertion, because a failed ASSERT returns from the test at once
    // and would leave the log holding a pointer to a local that is gone.
    engine::Debug::RemoveOutput(&logs);
    ASSERT_NE(container, nullptr);
    // The fallback is the friend template, in line with kind 0 for a Facebook row in
    // TemplateKindsPerOwner.
    EXPECT_NE(container->prefabInstance->GetComponent<FriendHelperHighScore>(), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "No cell type match for: Facebook"));
}

} // namespace
