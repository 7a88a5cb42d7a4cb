// The tournament's views at their sizes: building the standings rows for 1,000
// players (grouped by medal rank, the player's own row placed by score) against a
// plain copy of the same players into rows; binding all 1,000 rows to recycled row
// views against writing the same name and score texts to one row's labels; and a
// run frame with the tournament banner and the friend marker's handler against the
// same frame without them, with the heap allocations of a frame counted
// ("allocs/frame"; it must read 0: both reformat their text only when it changes).
#include "BenchFolder.h"
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "PhoneBench.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "progression/stats/GameStats.h"
#include "storage/json/text/JsonObject.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/ghosts/FriendGhostHandler.h"
#include "tournament/service/Tournament.h"
#include "ui/framework/list/Container.h"
#include "ui/ingame/hud/FriendGhostHelper.h"
#include "ui/tournament/ZurEraCells.h"
#include "ui/tournament/ZurEraStandingsHost.h"
#include "ui/tournament/ZurEraStateHelpers.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZurEra;
using namespace ZurEra::UI;

// Runs three benchmarks, each with a peer, on the same made-up tournament. BenchTournament builds
// the players and answers the views with fixed values; Scene installs it as the root's manager,
// together with a save folder and a fixed date, and withdraws it when destroyed. The EngineScope
// has to be declared before the Scene, which sets its clock and must go first. The row benchmarks
// fill a list of cells and bind it to hand-built rows, while RunFrames steps whole frames as the
// score climbs.
constexpr int kPlayers = 1000;

// The manager as the views read it, holding a tournament of kPlayers players.
class BenchTournament : public IManager, public ITournamentPlayerManager {
public:
    // The players enter the registry before the Tournament is made, because the Tournament is
    // given this object to look them up by key. The JSON and the registry use the same keys, so
    // each participant has a player.
    explicit BenchTournament(int players) {
        std::string participants;
        for (int i = 0; i < players; ++i) {
            const std::string key = "p" + std::to_string(i);
            // 7919 and 5000 share no factor, so the 1,000 scores all differ and lie scattered
            // between 10 and 5009: players 0, 1 and 2 get 10, 2929 and 848. More than 5,000
            // players would bring repeats.
            const int score = 10 + (i * 7919) % 5000;
            participants += (participants.empty() ? "" : ",") + std::string(R"({"PublicKey":")") + key +
                            R"(","HighScore":)" + std::to_string(score) + "}";
            auto player = std::make_unique<Player>();
            player->SetPublicKey(key);
            player->SetScore(score);
            player->SetIsFriend(i % 3 == 0);
            registry[key] = std::move(player);
        }
        // The division sizes 50, 100, 200, 300 and 350 add up to 1,000. They are fixed text and do
        // not follow the players argument.
        const std::string json =
            R"({"TournamentId":"dk-52","SequenceId":52,"CurrentTournamentStartDateUtc":"2026-12-21T00:00:00",)"
            R"("CurrentTournamentEndDateUtc":"2027-01-04T12:00:00","NextTournamentStartDateUtc":"2027-01-04T13:00:00",)"
            R"("TournamentDivisions":[{"BestScore":5000,"NumberOfPlayers":50},{"BestScore":4000,"NumberOfPlayers":100},)"
            R"({"BestScore":2500,"NumberOfPlayers":200},{"BestScore":1000,"NumberOfPlayers":300},)"
            R"({"BestScore":500,"NumberOfPlayers":350}],"TournamentParticipants":[)" +
            participants + "]}";
        held =
            std::make_unique<Tournament>(Tessal::Common::JsonObject::Deserialize(json), TimeSpan::Zero(), "DK", this);
    }
    engine::Event<const TournamentChangedEventArgs&>& tournamentChanged() override { return changed; }
    engine::Event<const PlayerInfoChangedEventArgs&>& playerInfoChanged() override { return info; }
    std::string country() override { return "DK"; }
    void SetCountry(const std::string&) override {}
    int32_t multiplier() const override { return 1; }
    int32_t highScore() const override { return ownScore; }
    bool canSubmitScore() const override { return false; }
    // No refresh is ever reported, and the calls that would start one do nothing, so the views
    // cause no network work through this manager.
    bool isRefreshing() const override { return false; }
    bool pauseRefreshing() const override { return false; }
    void SetPauseRefreshing(bool) override {}
    bool hasFetchedTournament() const override { return true; }
    int32_t score() const override { return ownScore; }
    const IRank* rank() const override { return nullptr; }
    // With the latest possible date, the next fetch never comes due.
    DateTime nextTournamentFetchTime() const override { return DateTime::MaxValue(); }
    const ITournament* tournament() const override { return held.get(); }
    const IRank* GetPlayerRank(const std::string&) override { return nullptr; }
    void FetchNextTournament() override {}
    void RefreshTournament() override {}
    void SubmitScore(int32_t, DateTime) override {}
    IPlayer* GetPlayerByPublicKey(const std::string& key) const override {
        auto found = registry.find(key);
        return found == registry.end() ? nullptr : found->second.get();
    }

    engine::Event<const TournamentChangedEventArgs&> changed;
    engine::Event<const PlayerInfoChangedEventArgs&> info;
    std::map<std::string, std::unique_ptr<Player>> registry;
    // Declared after registry and so destroyed before it, which keeps the players alive for as
    // long as the tournament that refers to them.
    std::unique_ptr<Tournament> held;
    // Lies between the bars 2500 and 4000, so inside the field and not at either end.
    int32_t ownScore = 3000;
};

// A save of the benchmark's own, the tournament as the root's, the tutorial done.
class Scene {
public:
    explicit Scene(EngineScope& scope) : scope(scope), tournament(kPlayers) {
        // Both folders are set before SaveManager::Init, so that the save is opened in the
        // benchmark's own folder.
        engine::Application::SetPersistentDataPath(m_folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(m_folder.path.string());
        // Noon on 24 December falls after the start on 21 December and before the end at noon on 4
        // January, so the tournament is running with 11 days left.
        scope.clock.SetUtcTicks(DateTime(2026, 12, 24, 12, 0, 0, DateTimeKind::Utc).Ticks());
        SaveManager::ResetForTests();
        SaveManager::Init();
        OnboardingSave::SetIsTutorialCompleted(true);
        PlayerSave::SetHighScore(4500);
        GameStats::ResetForTests();
        ZurEraRoot::SetManagerForTests(&tournament);
    }
    // The body runs before the members are destroyed, so the root drops its pointer while the
    // tournament still exists.
    ~Scene() {
        ZurEraRoot::SetManagerForTests(nullptr);
        GameStats::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    // A copy would clear the root's manager on its own destruction and leave the first scene
    // without one.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    EngineScope& scope;
    BenchTournament tournament;

private:
    BenchFolder m_folder{"standingsbench"};
};

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    engine::GameObject* child = engine::GameObject::CreateAsset(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// ---- building the rows

void BM_SetListContent1000(benchmark::State& state) {
    EngineScope scope;
    Scene scene(scope);
    std::vector<ZurEraCell> rows;
    Player own;
    for (auto _ : state) {
        ZurEraListContent::SetListContent(rows, ZurEraStates::Normal, &scene.tournament, own, {});
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SetListContent1000)->Unit(benchmark::kMicrosecond);

// The peer: every player of the tournament copied into a row, in the tournament's order.
void BM_PlainRows1000(benchmark::State& state) {
    EngineScope scope;
    Scene scene(scope);
    std::vector<ZurEraCell> rows;
    for (auto _ : state) {
        // clear keeps the capacity, so once the vector has grown in the first pass, later passes
        // time only the filling.
        rows.clear();
        for (IPlayer* player : scene.tournament.tournament()->GetPlayers()) {
            ZurEraCell row;
            row.cellType = ZurEraCellType::PLAYER;
            // Borrowed from the registry inside the scene, so the rows must not be read after the
            // scene is gone.
            row.player = player;
            rows.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_PlainRows1000)->Unit(benchmark::kMicrosecond);

// ---- binding the rows

engine::GameObject* PlayerRow() {
    // Made as an asset because it is a pattern: it is handed to the adapter or copied with
    // Instantiate, and is not itself the view that gets bound.
    engine::GameObject* row = engine::GameObject::CreateAsset("Row");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(280, 40);
    auto* cell = row->AddComponent<ZurEraPlayerCell>();
    // No prefab is loaded, so the references the cell works with are wired by hand. A new field on
    // the cell that needs a widget has to be given one here too.
    cell->_background = Child(*row, "Background")->AddComponent<engine::ui::Sprite>();
    cell->_picture = Child(*row, "Picture")->AddComponent<engine::ui::TextureWidget>();
    cell->_name = Child(*row, "Name")->AddComponent<engine::ui::Label>();
    cell->_name->SetDimensions(120, 24);
    cell->_medal = Child(*row, "Medal")->AddComponent<engine::ui::Sprite>();
    cell->_glow = Child(*row, "Glow")->AddComponent<engine::ui::Sprite>();
    cell->_flag = Child(*row, "Flag")->AddComponent<engine::ui::Sprite>();
    cell->_shadow = Child(*row, "Shadow")->AddComponent<engine::ui::Sprite>();
    cell->_score = Child(*row, "Score")->AddComponent<engine::ui::Label>();
    cell->_score->SetDimensions(70, 24);
    cell->_score->transform()->SetLocalPosition({130, 0, 0});
    cell->_competitorIcon = Child(*row, "Competitor")->AddComponent<engine::ui::Sprite>();
    return row;
}

engine::GameObject* HeaderRow() {
    engine::GameObject* row = engine::GameObject::CreateAsset("Header");
    auto* header = row->AddComponent<RankHeader>();
    header->_title = Child(*row, "Title")->AddComponent<engine::ui::Label>();
    header->_best = Child(*row, "Best")->AddComponent<engine::ui::Label>();
    header->_rankMedal = Child(*row, "Medal")->AddComponent<engine::ui::Label>();
    header->_background = Child(*row, "Background")->AddComponent<engine::ui::Sprite>();
    return row;
}

engine::GameObject* EmptyRow() {
    engine::GameObject* row = engine::GameObject::CreateAsset("Empty");
    row->AddComponent<ZurEraEmptyCell>()->background = Child(*row, "Background")->AddComponent<engine::ui::Sprite>();
    return row;
}

void BM_BindRows1000(benchmark::State& state) {
    EngineScope scope;
    Scene scene(scope);
    std::vector<ZurEraCell> rows;
    Player own;
    ZurEraListContent::SetListContent(rows, ZurEraStates::Normal, &scene.tournament, own, {});
    engine::GameObject* player = PlayerRow();
    engine::GameObject* header = HeaderRow();
    engine::GameObject* space = engine::GameObject::CreateAsset("Space");
    engine::GameObject* empty = EmptyRow();
    // The four patterns share one type, so swapping two of them would still compile but give rows
    // the wrong kind of view.
    ZurEraListAdapter adapter(rows, player, header, space, empty);
    // One recycled view per kind, as the list view hands them back.
    std::map<int32_t, std::shared_ptr<::UI::TScrollView::Container>> views;
    for (int32_t i = 0; i < adapter.GetDataEntryCount(); ++i) {
        // Makes a view the first time a model type turns up and keeps it for later rows of that
        // type. The pass covers the whole list, so the timed loop finds a view ready for each
        // type.
        auto& view = views[adapter.GetModelType(i)];
        if (!view) view = adapter.GetContainer(nullptr, i, false);
    }
    // One iteration binds the whole list in order. Rows of one kind share a view, so each binding
    // replaces the content of the previous one; the type and map lookups are part of the measured
    // time.
    for (auto _ : state)
        for (int32_t i = 0; i < adapter.GetDataEntryCount(); ++i)
            benchmark::DoNotOptimize(adapter.GetContainer(views[adapter.GetModelType(i)], i, false).get());
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_BindRows1000)->Unit(benchmark::kMicrosecond);

// The peer: a row's name and score texts written for every row to one view's labels.
void BM_PlainLabelWrites1000(benchmark::State& state) {
    EngineScope scope;
    Scene scene(scope);
    std::vector<ZurEraCell> rows;
    Player own;
    ZurEraListContent::SetListContent(rows, ZurEraStates::Normal, &scene.tournament, own, {});
    engine::GameObject* view = engine::Instantiate(PlayerRow());
    auto* cell = view->GetComponent<ZurEraPlayerCell>();
    for (auto _ : state)
        for (const ZurEraCell& row : rows) {
            // A row without a player gets an empty name and a 0, so there are two writes per row
            // whatever its kind. No two players of the tournament share a key or a score, so
            // moving from one to another changes both texts.
            cell->_name->SetText(row.player ? row.player->publicKey() : std::string());
            cell->_score->SetText(std::to_string(row.player ? row.player->score() : 0));
        }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_PlainLabelWrites1000)->Unit(benchmark::kMicrosecond);

// ---- a run frame with the banner and the friend marker

struct FrameObjects {
    engine::GameObject* banner = nullptr;
    engine::GameObject* card = nullptr;
};

// Builds the same banner and card, with the same children, in both cases; only the
// ZurEraNormalStateHelper and the FriendGhostHandler depend on withViews. The gap between the two
// frame benchmarks is therefore the cost of those two components and not of extra objects.
FrameObjects MakeFrameObjects(bool withViews) {
    FrameObjects objects;
    objects.banner = engine::GameObject::Create("Banner");
    auto* left = Child(*objects.banner, "Left")->AddComponent<engine::ui::Label>();
    auto* right = Child(*objects.banner, "Right")->AddComponent<engine::ui::Label>();
    objects.card = engine::GameObject::Create("FriendGhost");
    auto* ghost = objects.card->AddComponent<FriendGhostHelper>();
    ghost->_background = Child(*objects.card, "Background")->AddComponent<engine::ui::Sprite>();
    ghost->_points = Child(*objects.card, "Points")->AddComponent<engine::ui::Label>();
    ghost->_scoreType = Child(*objects.card, "ScoreType")->AddComponent<engine::ui::Label>();
    ghost->_picture = Child(*objects.card, "Picture")->AddComponent<engine::ui::TextureWidget>();
    ghost->_competitorIcon = Child(*objects.card, "Icon")->AddComponent<engine::ui::Sprite>();
    if (withViews) {
        auto* banner = objects.banner->AddComponent<ZurEraNormalStateHelper>();
        banner->_leftLabel = left;
        banner->_rightLabel = right;
        // Called only after both labels are set, so the helper has them from its first use.
        banner->InitNormalState();
        objects.card->AddComponent<FriendGhostHandler>();
    }
    return objects;
}

void RunFrames(benchmark::State& state, bool withViews) {
    EngineScope scope;
    Scene scene(scope);
    MakeFrameObjects(withViews);
    // These frames are neither timed nor counted, so one-time work after the set-up, such as first
    // texts, stays out of the steady figures.
    for (int i = 0; i < 5; ++i)
        scope.Frame();
    FrameAllocations counted;
    float meters = 0;
    for (auto _ : state) {
        // A score that climbs a point a frame; the ghost's targets are thousands apart.
        meters += 1.0f;
        // meters runs through 1, 2 and so on to 2500; the next step makes 2501, which resets the
        // stats and lets that frame run at 0. The reset happens with the timer paused and outside
        // Count, so neither its time nor its allocations show up in the result.
        if (meters > 2500.0f) {
            state.PauseTiming();
            GameStats::ResetForTests();
            meters = 0;
            state.ResumeTiming();
        }
        counted.Count([&scope, meters] {
            // Fetched anew in each frame, so no reference is kept across a ResetForTests.
            GameStats& stats = GameStats::Instance();
            stats.SetMetersInCurrentGame(meters);
            // The score is worked out before the frame runs, so the views meet the new value in
            // that same frame.
            stats.CalculateScore();
            scope.Frame();
        });
    }
    state.counters["allocs/frame"] = counted.PerFrame();
}

void BM_RunFrameWithBannerAndGhost(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_RunFrameWithBannerAndGhost)->Unit(benchmark::kMicrosecond);

void BM_RunFrameWithoutThem(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_RunFrameWithoutThem)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair names the measured benchmark first and its peer second, spelled as registered
    // above; renaming a function means changing its name here too.
    return RunOnSimulatedPhone(argc, argv,
                               {{"BM_SetListContent1000", "BM_PlainRows1000"},
                                {"BM_BindRows1000", "BM_PlainLabelWrites1000"},
                                {"BM_RunFrameWithBannerAndGhost", "BM_RunFrameWithoutThem"}});
}
