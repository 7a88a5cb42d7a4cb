/*
 * Runs AvatarAnimations on an Animation component and checks which clip plays when. The fixture
 * installs fake bundles and menu screens, which supply the idles item and the popup and screen
 * names; tests change those fakes, then call Initialize and one of the start methods. Run steps
 * frames of 1/8 s and Observe turns the states into a list of clip starts, on which the rules of
 * order and choice are checked. Later tests cover pausing, custom clips at different time scales,
 * empty or zero-length programmes, outfits, head blend shapes and the search for an Animation.
 */
#include "presentation/menu/AvatarAnimations.h"

#include "engine/math/Random.h"
#include "presentation/menu/MenuRandom.h"
#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace presentationtest;

namespace {

constexpr double kStep = 0.125; // exact in binary, so clip lengths count whole frames

std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length,
                                                engine::WrapMode mode = engine::WrapMode::Once) {
    return std::make_shared<engine::AnimationClip>(name, length, mode);
}

// Answers the two questions about the menu from plain fields that a test can change at run time.
// An empty popup name and an unset top screen stand for nothing open.
class Screens : public IMenuScreens {
public:
    std::string GetCurrentPopupName() const override { return popup; }
    std::optional<std::string> GetTopScreenName() const override { return top; }
    std::string popup;
    std::optional<std::string> top;
};

class AvatarAnimationsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The idle picks come from this source, so a fixed seed makes the order of clips
        // repeatable.
        MenuRandom::InitState(7);
        // Both fakes are members of the fixture and are installed by address, so TearDown has to
        // remove them before they are destroyed.
        AssetBundleItems::Install(&bundles);
        MenuScreens::Install(&screens);
        engine::GameObject* object = engine::GameObject::Create("rig");
        animation = object->AddComponent<engine::Animation>();
        avatar = object->AddComponent<AvatarAnimations>();
        avatar->SetTarget(animation);
        engine::GameObject* model = engine::GameObject::Create("hero");
        assets = model->AddComponent<CharacterAssetsBundle>();
        assets->Breath = breath;
    }
    void TearDown() override {
        AssetBundleItems::Remove(AssetBundleItems::instance());
        MenuScreens::Remove(MenuScreens::instance());
        EngineTest::TearDown();
    }

    // An idles item "hero_idles" with these clips.
    CharacterIdlesBundle* Idles(AvatarAnimations::ClipList idles, AvatarAnimations::Clip start = nullptr) {
        // The key is the model's name, hero, followed by _idles. A second call replaces the item,
        // so a test can set up a new one before its next Initialize.
        engine::GameObject* item = engine::GameObject::CreateAsset("hero_idles");
        auto* bundle = item->AddComponent<CharacterIdlesBundle>();
        bundle->Idles = std::move(idles);
        bundle->StartClip = std::move(start);
        bundles.items["hero_idles"] = item;
        return bundle;
    }

    // The playing state after the frame, and a start whenever it changes or rewinds.
    void Observe() {
        // Looks at the first enabled state alone. A new name marks a start, and so does a time
        // that went backwards, which is how the same clip played twice in a row is counted twice.
        for (const auto& state : animation->states()) {
            if (!state->enabled()) continue;
            if (state->name() != lastName || state->time() < lastTime) starts.push_back(state->name());
            lastName = state->name();
            lastTime = state->time();
            return;
        }
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame(kStep);
            Observe();
        }
    }
    bool Plays(const std::string& name) const { return std::find(starts.begin(), starts.end(), name) != starts.end(); }

    FakeBundles bundles;
    Screens screens;
    engine::Animation* animation = nullptr;
    AvatarAnimations* avatar = nullptr;
    CharacterAssetsBundle* assets = nullptr;
    // Lengths are whole numbers of 0.125 s frames, so that clips end on frame boundaries: breath
    // takes 2, a and c take 3, b takes 4.
    AvatarAnimations::Clip breath = MakeClip("breath", 0.25f);
    AvatarAnimations::Clip a = MakeClip("a", 0.375f);
    AvatarAnimations::Clip b = MakeClip("b", 0.5f);
    AvatarAnimations::Clip c = MakeClip("c", 0.375f);
    std::vector<std::string> starts;
    std::string lastName;
    float lastTime = 0;
};

TEST_F(AvatarAnimationsTest, EveryIdleIsFollowedByTwoBreathsAndNeverRepeatsAtOnce) {
    Idles({a, b, c});
    avatar->Initialize(assets, 0);
    avatar->StartIdleAnimations();
    Observe();
    Run(400);
    ASSERT_GE(starts.size(), 30u);
    EXPECT_EQ(avatar->idles().size(), 4u) << "the breath is a candidate too";
    bool breathSelected = false;
    // Starts come in groups of three, an idle and its two breaths, so i stands on an idle and i +
    // 3 on the next one. When the breath itself is the idle, the group is three breaths, and the
    // next idle must then be another clip. The bound i + 5 keeps the next group whole.
    for (size_t i = 0; i + 5 < starts.size(); i += 3) {
        EXPECT_EQ(starts[i + 1], "breath") << i;
        EXPECT_EQ(starts[i + 2], "breath") << i;
        EXPECT_NE(starts[i], starts[i + 3]) << i;
        breathSelected = breathSelected || starts[i] == "breath";
    }
    EXPECT_TRUE(breathSelected);
}

TEST_F(AvatarAnimationsTest, IdlePicksLeaveTheEnginesRandomSourceAlone) {
    // The run draws its track from the engine's source: a menu idle must not move it.
    engine::Random::InitState(7);
    const engine::Random::State before = engine::Random::state();
    Idles({a, b, c});
    avatar->Initialize(assets, 0);
    avatar->StartIdleAnimations();
    Run(100);
    avatar->IdlesPopup = {a, b};
    avatar->StartIdlePopupAnimations();
    Run(100);
    // Guards against an empty success: the state would also stay the same if no clip had been
    // picked.
    EXPECT_GE(starts.size(), 20u);
    EXPECT_EQ(engine::Random::state(), before);
}

TEST_F(AvatarAnimationsTest, ASingleCandidatePlaysAgainEachTime) {
    // Without a breath, a is the sole candidate and the rule against repeats has to give way.
    assets->Breath = nullptr;
    Idles({a});
    avatar->Initialize(assets, 0);
    avatar->StartIdleAnimations();
    Observe();
    Run(30);
    // The expected list takes its length from the observed one, so the next line has to make sure
    // there are enough starts. A clip of 3 frames gives about 10 in 30 frames.
    EXPECT_EQ(starts, std::vector<std::string>(starts.size(), "a"));
    EXPECT_GE(starts.size(), 9u);
}

TEST_F(AvatarAnimationsTest, ExcludedIdlesFollowThePopupAndTheTopScreen) {
    struct Case {
        std::string popup;
        std::optional<std::string> top;
        bool aPlays, bPlays, startPlays;
    };
    // The popup rules out a and the start clip, the game over screen rules out b, and both
    // together leave c of the three idles. Other names exclude nothing.
    const Case cases[] = {
        {"", std::nullopt, true, true, true},
        {"CelebrationPopup", std::nullopt, false, true, false},
        {"", "GameOverScreen", true, false, true},
        {"CelebrationPopup", "GameOverScreen", false, false, false},
        {"OtherPopup", "FrontScreen", true, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.popup + " / " + test.top.value_or("none"));
        AvatarAnimations::Clip start = MakeClip("start", 0.25f);
        CharacterIdlesBundle* item = Idles({a, b, c}, start);
        item->ExcludedCelebrationIdles = {a, start};
        item->ExcludedGameOverIdles = {b};
        screens.popup = test.popup;
        screens.top = test.top;
        starts.clear();
        // With the name cleared, the first clip of this case counts as a start even if the last
        // case ended on the same one.
        lastName.clear();
        avatar->Initialize(assets, 0);
        avatar->StartIdleAnimations();
        Observe();
        Run(300);
        EXPECT_EQ(Plays("a"), test.aPlays);
        EXPECT_EQ(Plays("b"), test.bPlays);
        EXPECT_EQ(Plays("start"), test.startPlays);
        EXPECT_TRUE(Plays("c"));
        if (test.startPlays) {
            EXPECT_EQ(starts.front(), "start");
        }
        avatar->StopIdleAnimations();
    }
}

TEST_F(AvatarAnimationsTest, AStartClipThatIsNoLongerPlayingHandsOverInTheSameStep) {
    struct Case {
        const char* name;
        float startLength;
        bool stopBeforeStep;
        int framesBeforeIdle; // steps after the start until the idle plays
    };
    // The first clip would have most of its 1 s left, yet once stopped it yields on the next step.
    // The other two are over within the start call, so no frame passes before the idle.
    const Case cases[] = {
        {"stopped after it began", 1.0f, true, 1},
        {"shorter than the frame it starts in", 0.0625f, false, 0},
        {"of no length", 0.0f, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A step comes first so that the start call falls in a frame of 0.125 s; the 0.0625 s clip
        // is meant to be shorter than that.
        Frame(kStep);
        // ClampForever holds a clip at its end instead of stopping it, so the handover cannot rely
        // on the state switching itself off.
        Idles({a}, MakeClip("start", test.startLength, engine::WrapMode::ClampForever));
        avatar->Initialize(assets, 0);
        avatar->StartIdleAnimations();
        if (test.stopBeforeStep) {
            ASSERT_TRUE(animation->IsPlaying("start"));
            animation->Stop("start");
        }
        Frames(test.framesBeforeIdle, kStep);
        EXPECT_TRUE(animation->IsPlaying("a"));
        EXPECT_FALSE(animation->IsPlaying("start"));
        avatar->StopIdleAnimations();
        animation->Stop();
    }
}

TEST_F(AvatarAnimationsTest, PauseFreezesSpeedAndTimeLeftUntilResumed) {
    Idles({MakeClip("long", 2.0f)});
    avatar->Initialize(assets, 0);
    avatar->StartIdleAnimations();
    Frames(2, kStep);
    // Must still be the same after five paused frames; after resuming, one frame takes off exactly
    // 0.125 s.
    const float left = avatar->nextAnimationTime();
    avatar->PauseIdleAnimations();
    for (const auto& state : animation->states())
        EXPECT_EQ(state->speed(), 0.0f);
    Frames(5, kStep);
    EXPECT_EQ(avatar->nextAnimationTime(), left);
    avatar->ResumeIdleAnimations();
    for (const auto& state : animation->states())
        EXPECT_EQ(state->speed(), 1.0f);
    Frame(kStep);
    EXPECT_FLOAT_EQ(avatar->nextAnimationTime(), left - static_cast<float>(kStep));
}

TEST_F(AvatarAnimationsTest, CustomClipsGoOnAtTimeScaleZeroBySettingTheTime) {
    struct Case {
        float timeScale;
        bool unscaled;
        bool sampled;
    };
    // Setting the time by hand is expected when time stands still or unscaled time is asked for.
    // With scaled time running, the Animation advances by itself and the sample count must not
    // rise.
    for (const Case& test :
         {Case{0.0f, false, true}, Case{0.0f, true, true}, Case{1.0f, true, true}, Case{1.0f, false, false}}) {
        SCOPED_TRACE(testing::Message() << test.timeScale << " " << test.unscaled);
        engine::Time::SetTimeScale(test.timeScale);
        Frame(kStep);
        avatar->StartCustomAnimations({b, a}, test.unscaled);
        const int32_t samplesBefore = animation->sampleCount();
        Frames(2, kStep);
        EXPECT_TRUE(animation->IsPlaying("b"));
        // Three steps have gone by, not two, since the start call uses up one itself: 0.5 - 3 *
        // 0.125 = 0.125 s left.
        EXPECT_FLOAT_EQ(avatar->nextAnimationTime(), 0.5f - 3 * static_cast<float>(kStep));
        if (test.sampled) {
            EXPECT_FLOAT_EQ(animation->GetState("b")->time(), 3 * static_cast<float>(kStep));
        }
        EXPECT_EQ(animation->sampleCount() > samplesBefore, test.sampled);
        // Five steps in all outlast b, whose 0.5 s take 4, so a has taken over.
        Frames(2, kStep);
        EXPECT_TRUE(animation->IsPlaying("a"));
        avatar->StopIdleAnimations();
    }
}

TEST_F(AvatarAnimationsTest, NothingToPlayNeverSpinsInsideAStep) {
    // Each programme must come back from every step; clips of no length take a step each.
    const auto z1 = MakeClip("z1", 0.0f, engine::WrapMode::ClampForever);
    const auto z2 = MakeClip("z2", 0.0f, engine::WrapMode::ClampForever);
    struct Case {
        const char* name;
        std::function<void()> start;
        // Set where two clips of no length must take turns, one per step.
        bool alternates;
    };
    const Case cases[] = {
        {"empty popup list", [&] { avatar->StartIdlePopupAnimations(); }, false},
        {"popup clips of no length",
         [&] {
             avatar->IdlesPopup = {z1, z2};
             avatar->StartIdlePopupAnimations();
         },
         true},
        {"empty custom list", [&] { avatar->StartCustomAnimations({}, false); }, false},
        {"only empty custom entries",
         [&] {
             avatar->StartCustomAnimations({nullptr, nullptr}, true);
         },
         false},
        {"custom clips of no length",
         [&] {
             // The null entry is skipped without costing a step, since six frames must still yield
             // six playing clips.
             avatar->StartCustomAnimations({z1, nullptr, z2}, false);
         },
         true},
        {"no idles and no breath",
         [&] {
             // Relies on no idles item being installed yet; the next case adds one, so these two
             // must keep their order.
             assets->Breath = nullptr;
             avatar->Initialize(assets, 0);
             avatar->StartIdleAnimations();
         },
         false},
        {"regular idles of no length",
         [&] {
             // Not expected to alternate, because the two breaths after an idle are the same clip.
             assets->Breath = MakeClip("zb", 0.0f, engine::WrapMode::ClampForever);
             Idles({z1});
             avatar->Initialize(assets, 0);
             avatar->StartIdleAnimations();
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one avatar, so clips set by the popup case would otherwise stay in the
        // list.
        avatar->IdlesPopup.clear();
        test.start();
        std::vector<std::string> playing;
        for (int i = 0; i < 6; ++i) {
            Frame(kStep);
            for (const auto& state : animation->states())
                if (state->enabled()) playing.push_back(state->name());
        }
        if (test.alternates) {
            ASSERT_EQ(playing.size(), 6u);
            for (size_t i = 1; i < playing.size(); ++i)
                EXPECT_NE(playing[i], playing[i - 1]) << i;
        }
        // Finding nothing to play does not end a programme: the flag stays set until
        // StopIdleAnimations.
        EXPECT_TRUE(avatar->PlayIdleAnimations);
        avatar->StopIdleAnimations();
        animation->Stop();
    }
}

TEST_F(AvatarAnimationsTest, AMissingIdlesItemLeavesBreathsOnly) {
    avatar->Initialize(assets, 0);
    avatar->StartIdleAnimations();
    Observe();
    Run(40);
    EXPECT_EQ(avatar->startClip(), nullptr);
    // Without an item the breath is not added as a candidate, yet it still plays over and over; at
    // 2 frames each, 40 frames leave room for about 20 starts.
    EXPECT_TRUE(avatar->idles().empty());
    EXPECT_GE(starts.size(), 10u);
    EXPECT_EQ(starts, std::vector<std::string>(starts.size(), "breath"));
}

TEST_F(AvatarAnimationsTest, StopRemovesTheIdleStatesButKeepsStartClipAndBreath) {
    Idles({a, b}, MakeClip("start", 0.25f));
    avatar->Initialize(assets, 0);
    avatar->StartIdleAnimations();
    avatar->StopIdleAnimations();
    EXPECT_FALSE(avatar->PlayIdleAnimations);
    EXPECT_FALSE(avatar->hasRoutine());
    // The idles a and b lose their states, while the breath keeps its own although it counts as a
    // candidate too.
    EXPECT_EQ(animation->GetState("a"), nullptr);
    EXPECT_EQ(animation->GetState("b"), nullptr);
    EXPECT_NE(animation->GetState("start"), nullptr);
    EXPECT_NE(animation->GetState("breath"), nullptr);
}

TEST_F(AvatarAnimationsTest, OutfitIdlesAndBreathJoinTheCandidates) {
    auto outfitBreath = MakeClip("outfitBreath", 0.25f);
    assets->_outfitBreathAnimations.push_back({});
    assets->_outfitBreathAnimations.back().OutfitIndex = 2;
    assets->_outfitBreathAnimations.back().Breath = outfitBreath;
    CharacterIdlesBundle* item = Idles({a}, MakeClip("start", 0.25f));
    auto outfitStart = MakeClip("outfitStart", 0.25f);
    // Outfit 2 brings its own start clip and breath in place of the general ones, while its idle c
    // is added after a. The chosen breath comes last in the list.
    item->_outfitIdles.push_back({"x", 2, outfitStart, {c}});
    avatar->Initialize(assets, 2);
    avatar->StartIdleAnimations();
    EXPECT_EQ(avatar->breath(), outfitBreath);
    EXPECT_EQ(avatar->startClip(), outfitStart);
    EXPECT_EQ(avatar->idles(), (AvatarAnimations::ClipList{a, c, outfitBreath}));
    EXPECT_TRUE(animation->IsPlaying("outfitStart"));
}

TEST_F(AvatarAnimationsTest, HeadBlendShapesFollowTheControllerBone) {
    struct Case {
        int32_t shapes;
        std::vector<float> expected; // weights of shapes 0 to 5
    };
    // Shape 1 follows y: -0.5 becomes 0.5 and a weight of 50. Shape 2 follows z, where 1.6 is cut
    // to 1 and gives 100. Shapes 3 to 5 come from the rotation's x, y and z. Shape 0 stays at 0
    // although x is 0.7, and shapes the mesh lacks read 0.
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 0}},
        {3, {0, 50, 100, 0, 0, 0}},
        {6, {0, 50, 100, 10, 20, 30}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shapes);
        engine::GameObject* headObject = engine::GameObject::Create("head");
        auto* head = headObject->AddComponent<engine::SkinnedMeshRenderer>();
        head->SetSharedMesh(std::make_shared<engine::Mesh>("head", 1, test.shapes));
        engine::GameObject* bone = engine::GameObject::Create("controller");
        bone->transform()->SetLocalPosition({0.7f, -0.5f, 1.6f});
        bone->transform()->SetLocalRotation(engine::Quaternion(0.1f, -0.2f, 0.3f, 0.927f));
        avatar->SetHead(head);
        avatar->SetBlendshapeController(bone->transform());
        avatar->Initialize(assets, 0);
        avatar->StartIdlePopupAnimations();
        Frame(kStep);
        for (int32_t shape = 0; shape < 6; ++shape)
            EXPECT_NEAR(head->GetBlendShapeWeight(shape), test.expected[shape], 1e-3f) << shape;
        avatar->StopIdleAnimations();
    }
}

TEST_F(AvatarAnimationsTest, BlendShapeValuesByIndex) {
    engine::GameObject* bone = engine::GameObject::Create("controller");
    bone->transform()->SetLocalPosition({1, 2, 3});
    bone->transform()->SetLocalRotation(engine::Quaternion(0.1f, 0.2f, 0.3f, 0.927f));
    bone->transform()->SetLocalScale({4, 5, 6});
    avatar->SetBlendshapeController(bone->transform());
    // Indices 0 to 2 read the local position, 3 to 5 the rotation's x, y and z, and 6 to 8 the
    // scale. The rotation's w has no index, and 9 and -1, just outside the range, give 0.
    const std::pair<int32_t, float> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0.1f}, {4, 0.2f}, {5, 0.3f},
                                               {6, 4}, {7, 5}, {8, 6}, {9, 0},    {-1, 0}};
    for (auto [index, value] : cases)
        EXPECT_FLOAT_EQ(avatar->GetBlendShapeValue(index), value) << index;
    // The sign is dropped and the result cut off at 1: -0.4 gives 0.4 and -3 gives 1.
    const std::pair<float, float> normalized[] = {{-0.4f, 0.4f}, {1.7f, 1}, {0.25f, 0.25f}, {-3, 1}, {0, 0}};
    for (auto [in, out] : normalized)
        EXPECT_FLOAT_EQ(AvatarAnimations::NormalizeBlendShape(in), out) << in;
}

TEST_F(AvatarAnimationsTest, FindAnimationInParentWalksUp) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* middle = engine::GameObject::Create("middle");
    engine::GameObject* leaf = engine::GameObject::Create("leaf");
    middle->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(middle->transform());
    EXPECT_EQ(AvatarAnimations::FindAnimationInParent(leaf), nullptr);
    auto* found = root->AddComponent<engine::Animation>();
    EXPECT_EQ(AvatarAnimations::FindAnimationInParent(leaf), found);
    auto* nearer = middle->AddComponent<engine::Animation>();
    // The search stops at the first Animation on the way up, so middle wins over root.
    EXPECT_EQ(AvatarAnimations::FindAnimationInParent(leaf), nearer);
    EXPECT_EQ(AvatarAnimations::FindAnimationInParent(nullptr), nullptr);
}

} // namespace
