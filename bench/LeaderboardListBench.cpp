// The friends leaderboard and the coin-collect crew rebuilt as every friends change
// rebuilds them: 200 friends, the rows composed and the dozen rows in view bound to
// row widgets. Ours binds into the recycled rows; the peer is a straightforward
// rebuild: new row widgets for the rows in view on every reload.
#include "EngineScope.h"
#include "RatioReporter.h"

#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/framework/list/Container.h"
#include "ui/social/friends/FriendHelperCrew.h"
#include "ui/social/friends/FriendsOnlineScreen.h"
#include "ui/social/leaderboard/FriendHelperHighScore.h"
#include "ui/social/leaderboard/LeaderboardListContent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFriends = 200;
constexpr int kRowsInView = 12;

template <class T>
T* Part(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateAsset(name);
    go->transform()->SetParent(parent.transform(), false);
    return go->AddComponent<T>();
}

struct Fixture {
    Fixture() {
        engine::GameObject* row = engine::GameObject::CreateAsset("FriendRow");
        row->AddComponent<engine::ui::Widget>()->SetDimensions(280, 40);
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
        helper->_dummyImage = std::make_shared<engine::Texture2D>(2, 2);
        helper->_friendName->transform()->SetLocalPosition({-100, 0, 0});
        helper->_friendName->SetDimensions(120, 20);
        helper->_friendScore->transform()->SetLocalPosition({130, 0, 0});
        helper->_friendScore->SetDimensions(60, 20);
        templates.friendRow = row;
        engine::GameObject* space = engine::GameObject::CreateAsset("SpaceRow");
        space->AddComponent<engine::ui::Widget>()->SetDimensions(280, 20);
        templates.spaceRow = space;
        templates.headerRow = space;
        for (int i = 0; i < kFriends; ++i) {
            auto f = std::make_shared<Friend>();
            f->score = 100000 - i * 400;
            f->offlineProfile = std::make_shared<OfflineProfile>();
            f->offlineProfile->name = "Friend number " + std::to_string(i);
            friends.push_back(f);
        }
        inputs.state = LeaderboardScreenState::Facebook;
        inputs.friends = &friends;
        inputs.highScore = 50000;
    }
    LeaderboardListAdapter::Templates templates;
    SocialManager::FriendList friends;
    LeaderboardListContent::Inputs inputs;
};

void BM_LeaderboardReloadRecycled(benchmark::State& state) {
    EngineScope scope;
    Fixture fixture;
    LeaderboardListContent content;
    content.Build(fixture.inputs);
    LeaderboardListAdapter adapter(content.cells(), fixture.templates, LeaderboardListAdapter::Kinds::Screen, nullptr);
    std::vector<std::shared_ptr<UI::TScrollView::Container>> rows(kRowsInView);
    for (auto _ : state) {
        content.Build(fixture.inputs);
        const int first = std::max(0, content.GetMyIndexInTheList() - 2);
        for (int i = 0; i < kRowsInView; ++i)
            rows[static_cast<size_t>(i)] = adapter.GetContainer(rows[static_cast<size_t>(i)], first + i, false);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(content.cells().size());
}
BENCHMARK(BM_LeaderboardReloadRecycled)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardReloadFresh(benchmark::State& state) {
    EngineScope scope;
    Fixture fixture;
    size_t count = 0;
    for (auto _ : state) {
        LeaderboardListContent content;
        content.Build(fixture.inputs);
        LeaderboardListAdapter adapter(content.cells(), fixture.templates, LeaderboardListAdapter::Kinds::Screen,
                                       nullptr);
        std::vector<std::shared_ptr<UI::TScrollView::Container>> rows;
        const int first = std::max(0, content.GetMyIndexInTheList() - 2);
        for (int i = 0; i < kRowsInView; ++i)
            rows.push_back(adapter.GetContainer(nullptr, first + i, false));
        benchmark::DoNotOptimize(rows.data());
        for (const auto& row : rows)
            if (row && row->prefabInstance) engine::DestroyImmediate(row->prefabInstance.get());
        count = content.cells().size();
    }
    state.counters["rows"] = static_cast<double>(count);
}
BENCHMARK(BM_LeaderboardReloadFresh)->Unit(benchmark::kMicrosecond);

// Composing alone: into the kept row list, against a new row list each time.
void BM_LeaderboardComposeKept(benchmark::State& state) {
    EngineScope scope;
    Fixture fixture;
    LeaderboardListContent content;
    for (auto _ : state) {
        content.Build(fixture.inputs);
        benchmark::DoNotOptimize(content.cells().data());
    }
}
BENCHMARK(BM_LeaderboardComposeKept)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardComposeFresh(benchmark::State& state) {
    EngineScope scope;
    Fixture fixture;
    for (auto _ : state) {
        LeaderboardListContent content;
        content.Build(fixture.inputs);
        benchmark::DoNotOptimize(content.cells().data());
    }
}
BENCHMARK(BM_LeaderboardComposeFresh)->Unit(benchmark::kMicrosecond);

// ---- the coin-collect crew

struct CrewFixture {
    CrewFixture() {
        engine::GameObject* row = engine::GameObject::CreateAsset("CrewRow");
        row->AddComponent<engine::ui::Widget>()->SetDimensions(260, 56);
        row->AddComponent<engine::ui::DragScrollView>();
        auto* helper = row->AddComponent<FriendHelperCrew>();
        helper->_friendBackground = Part<engine::ui::Sprite>(*row, "Background");
        helper->_friendPicture = Part<engine::ui::TextureWidget>(*row, "Picture");
        helper->_friendName = Part<engine::ui::Label>(*row, "Name");
        auto* progress = Part<FriendProgressHelper>(*row, "Progress");
        progress->label = Part<engine::ui::Label>(*progress->gameObject(), "Label");
        auto* bar = Part<engine::ui::ProgressBar>(*progress->gameObject(), "Bar");
        bar->foregroundWidget = Part<engine::ui::Sprite>(*bar->gameObject(), "Foreground");
        progress->slider = bar;
        progress->coinPouch = Part<engine::ui::Sprite>(*progress->gameObject(), "CoinPouch");
        helper->_progress = progress;
        helper->_coinpouchSprite = progress->coinPouch;
        helper->_collectButton = Part<engine::ui::Sprite>(*row, "Collect")->gameObject();
        helper->_collectButtonLabel = Part<engine::ui::Label>(*helper->_collectButton, "Label");
        auto* poke = row->AddComponent<FriendCrewPokeHelper>();
        poke->_pokeButtonContainer = Part<engine::ui::Sprite>(*row, "Poke")->gameObject();
        helper->_pokeHelper = poke;
        helper->_dummyImage = std::make_shared<engine::Texture2D>(2, 2);
        templates.friendRow = row;
        templates.recommendRow = row;
        engine::GameObject* space = engine::GameObject::CreateAsset("SpaceRow");
        space->AddComponent<engine::ui::Widget>()->SetDimensions(260, 16);
        templates.spaceRow = space;
        for (int i = 0; i < kFriends; ++i) {
            auto f = std::make_shared<Friend>();
            f->games = 400 - i * 2;
            f->status.gamesCashedIn = 400 - i * 3;
            f->status.lastPokeTime = DateTime(2026, 1, 1);
            f->offlineProfile = std::make_shared<OfflineProfile>();
            f->offlineProfile->name = "Friend number " + std::to_string(i);
            inputs.friends.push_back(f);
        }
        inputs.state = CollectCoinsScreenState::GameCenter;
        inputs.dummies = &dummies;
    }
    CollectCoinsListAdapter::Templates templates;
    std::vector<CollectCoinsDummy> dummies = CollectCoinsDummyData::GetDefaultDummyList();
    FriendsOnlineScreen::Inputs inputs;
};

void BM_CrewReloadRecycled(benchmark::State& state) {
    EngineScope scope;
    CrewFixture fixture;
    std::vector<CollectCoinsCell> content = FriendsOnlineScreen::Compose(fixture.inputs).cells;
    CollectCoinsListAdapter adapter(content, fixture.templates);
    std::vector<std::shared_ptr<UI::TScrollView::Container>> rows(kRowsInView);
    for (auto _ : state) {
        content = FriendsOnlineScreen::Compose(fixture.inputs).cells;
        for (int i = 0; i < kRowsInView; ++i)
            rows[static_cast<size_t>(i)] = adapter.GetContainer(rows[static_cast<size_t>(i)], i, false);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(content.size());
}
BENCHMARK(BM_CrewReloadRecycled)->Unit(benchmark::kMicrosecond);

void BM_CrewReloadFresh(benchmark::State& state) {
    EngineScope scope;
    CrewFixture fixture;
    size_t count = 0;
    for (auto _ : state) {
        std::vector<CollectCoinsCell> content = FriendsOnlineScreen::Compose(fixture.inputs).cells;
        CollectCoinsListAdapter adapter(content, fixture.templates);
        std::vector<std::shared_ptr<UI::TScrollView::Container>> rows;
        for (int i = 0; i < kRowsInView; ++i)
            rows.push_back(adapter.GetContainer(nullptr, i, false));
        benchmark::DoNotOptimize(rows.data());
        for (const auto& row : rows)
            if (row && row->prefabInstance) engine::DestroyImmediate(row->prefabInstance.get());
        count = content.size();
    }
    state.counters["rows"] = static_cast<double>(count);
}
BENCHMARK(BM_CrewReloadFresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_LeaderboardReloadRecycled", "BM_LeaderboardReloadFresh"},
                            {"BM_LeaderboardComposeKept", "BM_LeaderboardComposeFresh"},
                            {"BM_CrewReloadRecycled", "BM_CrewReloadFresh"}},
                           "%.3f");
    return RunInterleaved(argc, argv, reporter);
}
