// The celebration character's tournament moves: the start clip then idles that never
// repeat back to back, hits chosen by weight, and the end of a reaction raised a
// quarter of a second early.
#include "tournament/ZurEraIdleAnimation.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/EngineTest.h"
#include "tournament/SaveSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using ZurEra::ZurEraIdleAnimation;
using Clip = ZurEraIdleAnimation::Clip;

Clip MakeClip(const std::string& name, float length) {
    return std::make_shared<engine::AnimationClip>(name, length);
}

// The component picks its clips by the character stored in the save, so every test starts with a
// reset save and clears it before the engine fixture is torn down.
class ZurEraIdleAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetTournamentTestSave();
    }
    void TearDown() override {
        ClearTournamentTestSave();
        EngineTest::TearDown();
    }
    // A model whose rig sits on a child; the component on another child finds it.
    ZurEraIdleAnimation* Model(ZurEraIdleAnimation::ZurEraAnimationSettings settings) {
        engine::GameObject* model = engine::GameObject::Create("Model");
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->transform()->SetParent(model->transform(), false);
        rig->AddComponent<engine::Animation>();
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->transform()->SetParent(model->transform(), false);
        // An active object would set the component up as soon as it is added, before it has any
        // settings. Keeping the holder inactive until the settings are pushed lets activation find
        // them.
        holder->SetActive(false);
        auto* animation = holder->AddComponent<ZurEraIdleAnimation>();
        animation->animationSettings.push_back(std::move(settings));
        holder->SetActive(true);
        return animation;
    }
    // Returns the first playing clip in this list, with reactions ahead of idles and the start
    // clip last, so a reaction is reported even if an idle still plays beside it. An empty result
    // means none of these clips plays.
    static std::string Playing(const ZurEraIdleAnimation& a) {
        for (const char* name : {"hitA", "hitB", "miss", "idleA", "idleB", "start"})
            if (a.target()->IsPlaying(name)) return name;
        return "";
    }
};

// Repeats of the same idle do not raise the count, so the total only grows when the clip really
// changes.
TEST_F(ZurEraIdleAnimationTest, StartThenAlternatingIdles) {
    ZurEraIdleAnimation* a =
        Model({"", MakeClip("start", 0.5f), {MakeClip("idleA", 0.3f), MakeClip("idleB", 0.3f)}, {}, {}});
    ASSERT_NE(a->target(), nullptr);
    a->TR_ActivateIdle();
    EXPECT_EQ(Playing(*a), "start");
    std::string last;
    int changes = 0;
    // 200 frames of 0.05 s make 10 s. After the 0.5 s start clip, the remaining 9.5 s hold about
    // 31 idles of 0.3 s, so asking for 20 changes leaves room for clips ending between frames.
    for (int i = 0; i < 200; ++i) {
        Frame(0.05);
        const std::string now = Playing(*a);
        if (now != "start" && now != last) {
            EXPECT_NE(now, last);
            last = now;
            ++changes;
        }
    }
    EXPECT_GE(changes, 20) << "every idle clip is followed by the other";
}

// The weights 3 and 1 expand to a list of four entries from which a hit is drawn. Over 400 rounds
// that means about 300 times hitA and 100 times hitB, and the final bounds accept a ratio between
// 2 and 4.
TEST_F(ZurEraIdleAnimationTest, HitsByWeightAndTheEndAQuarterSecondEarly) {
    ZurEraIdleAnimation* a = Model({"",
                                    MakeClip("start", 0.5f),
                                    {MakeClip("idleA", 0.3f)},
                                    {MakeClip("miss", 1.0f)},
                                    {{MakeClip("hitA", 1.0f), 3}, {MakeClip("hitB", 1.0f), 1}}});
    int finished = 0;
    auto connection = a->AnimationFinished.Subscribe([&] { ++finished; });
    std::map<std::string, int> hits;
    for (int i = 0; i < 400; ++i) {
        a->TR_ActivateIdle();
        a->TR_PlayHit();
        // Checked in every round: the weighted list must stay at 3 + 1 entries and not grow with
        // each activation or hit.
        EXPECT_EQ(a->zurEraHandHitWeighted.size(), 4u);
        ++hits[Playing(*a)];
        double elapsed = 0;
        // The 2 s limit ends the wait if the event never comes, so a failure shows up in the
        // checks below instead of hanging the test.
        while (finished == i && elapsed < 2.0) {
            Frame(0.05);
            elapsed += 0.05;
        }
        // 1 s minus 0.25 s is 0.75 s; the tolerance of 0.11 allows about two frames of 0.05 s.
        EXPECT_NEAR(elapsed, 0.75, 0.11) << "a quarter second before the 1 s clip ends";
        EXPECT_EQ(finished, i + 1);
        // Idles remain switched off after a reaction, so the next round turns them on again
        // through TR_ActivateIdle.
        EXPECT_FALSE(a->PlayIdleAnimations);
        // One missed or doubled event would put the count out of step with i and fail every later
        // round, so the loop stops at the first.
        if (finished != i + 1) break;
    }
    EXPECT_GT(hits["hitA"], 2 * hits["hitB"]);
    EXPECT_LT(hits["hitA"], 4 * hits["hitB"]);
    a->TR_ActivateIdle();
    a->TR_PlayMiss();
    EXPECT_EQ(Playing(*a), "miss");
}

// rivet has entries of its own and gets the first of them, while dusk has none and falls back to
// the default entry.
TEST_F(ZurEraIdleAnimationTest, TheCurrentCharactersOwnClipsElseTheDefaultOnes) {
    struct Case {
        Characters::CharacterId character;
        const char* expectedStart;
    };
    for (const Case& c :
         {Case{Characters::CharacterId::rivet, "rivetStart"}, Case{Characters::CharacterId::dusk, "start"}}) {
        SCOPED_TRACE(c.expectedStart);
        // Stored before the component exists, so the choice of clips sees the right character
        // whenever it is made.
        PlayerSave::SetCurrentCharacterId(c.character);
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->AddComponent<engine::Animation>();
        model->SetActive(false);
        auto* a = model->AddComponent<ZurEraIdleAnimation>();
        // The second rivet entry is there only to show that a duplicate name is ignored: if the
        // last one won, secondRivet would play.
        a->animationSettings = {{"", MakeClip("start", 0.5f), {MakeClip("idleA", 0.3f)}, {}, {}},
                                {"rivet", MakeClip("rivetStart", 0.5f), {MakeClip("idleA", 0.3f)}, {}, {}},
                                {"rivet", MakeClip("secondRivet", 0.5f), {MakeClip("idleA", 0.3f)}, {}, {}}};
        model->SetActive(true);
        a->TR_ActivateIdle();
        EXPECT_TRUE(a->target()->IsPlaying(c.expectedStart)) << "the first entry of a name counts";
    }
}

// The object is active, so the search for an animation runs inside AddComponent and the log
// capture has to be in place before it. The error names the object, which tells a maintainer which
// model lacks its rig.
TEST_F(ZurEraIdleAnimationTest, AModelWithoutARigSaysSoOnItsComponent) {
    engine::GameObject* model = engine::GameObject::Create("Bare");
    engine::ScopedLogCapture log;
    auto* a = model->AddComponent<ZurEraIdleAnimation>();
    ASSERT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(log->Entries()[0].message, "AvatarAnimations: No animation component for avatar animations");
    EXPECT_EQ(log->Entries()[0].contextName, "Bare");
    EXPECT_EQ(a->target(), nullptr);
    // With no target this must be harmless: no routine is started that would later use the null
    // animation.
    a->TR_ActivateIdle();
    EXPECT_FALSE(a->hasRoutine());
}

} // namespace
