// The top bar's high-score popup over 5,000 friends: its reload (the rows composed
// anew from the social manager's friends, handed to its list and scrolled to the
// player) and a finger's scroll through the list, a frame at a time. The peer is the
// recycling list with rows of one label each over as many entries, filled and
// scrolled alike. Reports the heap allocations of the scrolling frames: over every
// frame ("allocs/frame": a row that comes into view binds its friend) and over the
// steady frames, where no row enters or leaves ("allocs/steady frame"; it must read 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "MenuBenchScene.h"
#include "RatioReporter.h"
#include "TextAdapter.h"
#include "UiRoot.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "social/SocialManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/list/TUIScrollView.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/social/leaderboard/LeaderboardPopup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using ListView = UI::TScrollView::ScrollView;

constexpr int32_t kFriends = 5000;

// 5,000 social-network friends with scores spread below and above the player's best.
SocialManager::FriendList Friends() {
    SocialManager::FriendList friends;
    friends.reserve(kFriends);
    for (int32_t i = 0; i < kFriends; ++i) {
        auto f = std::make_shared<Friend>();
        f->userid = 1000 + i;
        f->score = (i * 7919) % 200000;
        f->fbProfile = std::make_shared<FacebookProfile>();
        f->fbProfile->id = std::to_string(500000 + i);
        char name[32];
        std::snprintf(name, sizeof name, "Friend number %04d", i);
        f->fbProfile->name = name;
        friends.push_back(std::move(f));
    }
    return friends;
}

GameObject* UiRoot() {
    return CreateUiRoot(1080, 1920)->gameObject();
}

// The popup from its template on a save of its own, shown to a player of age logged
// in to the social network, then given the friends and reloaded.
struct PopupScene {
    EngineScope scope;
    BenchSave save{"leaderboardpopupbench"};
    LeaderboardPopup* popup = nullptr;

    PopupScene() {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        Globals::DEBUG_USE_DEBUG_LOGIN_STATE = true;
        SocialManager::ResetForTests();
        engine::Resources::RegisterTemplate<LeaderboardPopup>();
        GameObject* root = UiRoot();
        const GameObject* prefab = engine::Resources::LoadTemplate(
            std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::LEADERBOARD_POPUP));
        popup = engine::Instantiate(prefab, root->transform())->GetComponent<LeaderboardPopup>();
        popup->InitializeScreen();
        // Shown before the friends arrive: the score update it asks for has nobody to ask about.
        popup->ShowIfInactive();
        scope.Frame();
        SocialManager::instance()->ReplaceFriendsForTests(Friends());
        popup->ReloadFriends();
        scope.Frame();
    }
    ~PopupScene() {
        engine::Engine::Shutdown();
        engine::Resources::UnregisterTemplate<LeaderboardPopup>();
        SocialManager::ResetForTests();
        Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
        Info::AgeRestriction::ResetForTests();
    }
    PopupScene(const PopupScene&) = delete;
    PopupScene& operator=(const PopupScene&) = delete;
    ListView* view() const { return popup->_scrollView.get(); }
};

// The peer: the same list view, clip and row height as the popup's, one label a row.
struct PlainListScene {
    EngineScope scope;
    ListView* view = nullptr;
    std::shared_ptr<TextAdapter> adapter;

    PlainListScene() {
        GameObject* root = UiRoot();
        GameObject* list = GameObject::Create("List");
        list->transform()->SetParent(root->transform(), false);
        list->AddComponent<engine::ui::Widget>()->SetDimensions(LeaderboardTemplates::kRowWidth, 300);
        auto* panel = list->AddComponent<engine::ui::Panel>();
        panel->SetClipping(engine::ui::Clipping::Clip);
        panel->SetBaseClipRegion({0, 0, static_cast<float>(LeaderboardTemplates::kRowWidth), 300});
        auto* drag = list->AddComponent<UI::TScrollView::TUIScrollView>();
        view = list->AddComponent<ListView>();
        view->_arrangement = ListView::Arrangement::Vertical;
        drag->scrollView = view;
        GameObject* cell = GameObject::CreateAsset("Cell");
        cell->AddComponent<engine::ui::Widget>()->SetDimensions(LeaderboardTemplates::kRowWidth, 40);
        cell->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        cell->AddComponent<engine::ui::DragScrollView>();
        GameObject* text = GameObject::CreateAsset("Text");
        text->transform()->SetParent(cell->transform(), false);
        auto* label = text->AddComponent<engine::ui::Label>();
        label->SetOverflowMethod(engine::ui::Overflow::ClampContent);
        label->SetDimensions(180, 30);
        adapter = std::make_shared<TextAdapter>(*cell, NumberedTexts("Friend number ", 4, kFriends));
        view->SetAdapter(adapter);
        scope.Frame();
    }
    ~PlainListScene() { engine::Engine::Shutdown(); }
    PlainListScene(const PlainListScene&) = delete;
    PlainListScene& operator=(const PlainListScene&) = delete;
};

void BM_PopupSetListContent(benchmark::State& state) {
    PopupScene scene;
    for (auto _ : state) {
        scene.popup->ReloadFriends();
        scene.scope.Frame();
    }
    state.counters["rows"] = static_cast<double>(scene.popup->content().cells().size());
}
BENCHMARK(BM_PopupSetListContent)->Unit(benchmark::kMicrosecond);

void BM_PlainListSetAdapter(benchmark::State& state) {
    PlainListScene scene;
    for (auto _ : state) {
        scene.view->SetAdapter(scene.adapter);
        scene.scope.Frame();
    }
}
BENCHMARK(BM_PlainListSetAdapter)->Unit(benchmark::kMicrosecond);

// Moves the list 8 units a frame, turning at either end.
template <class Frame>
void ScrollBench(benchmark::State& state, ListView* view, int32_t entries, Frame&& frame) {
    float step = 8.0f;
    auto move = [&] {
        const UI::TScrollView::Container* first = view->GetFirstVisibleContainerOnScreen();
        if (first && ((first->positionIndex >= entries - 12 && step > 0) || (first->positionIndex == 0 && step < 0)))
            step = -step;
        view->uiScrollView()->MoveRelative({0.0f, step, 0.0f});
        frame();
    };
    // Warm up: every row of the view rebound a few times, every free list at its size.
    for (int i = 0; i < 800; ++i)
        move();
    TimeScrollFrames(state, *view, move);
}

void BM_PopupScrollFrame(benchmark::State& state) {
    PopupScene scene;
    ScrollBench(state, scene.view(), static_cast<int32_t>(scene.popup->content().cells().size()),
                [&] { scene.scope.Frame(); });
}
BENCHMARK(BM_PopupScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainListScrollFrame(benchmark::State& state) {
    PlainListScene scene;
    ScrollBench(state, scene.view, kFriends, [&] { scene.scope.Frame(); });
}
BENCHMARK(BM_PlainListScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_PopupSetListContent", "BM_PlainListSetAdapter"}, {"BM_PopupScrollFrame", "BM_PlainListScrollFrame"}},
        "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
