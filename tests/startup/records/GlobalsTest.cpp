#include "startup/records/Globals.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/animation/AnimationEventRecord.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "support/EngineTest.h"

#include <boost/describe/enum.hpp>

#include <stdexcept>
#include <vector>

namespace {

enum class Member { a, b, Capital };
BOOST_DESCRIBE_ENUM(Member, a, b, Capital)

TEST(GlobalsConverters, EnumMapsReadPairsAndSkipWhatTheyCannotRead) {
    engine::ScopedLogCapture log;
    auto flags = Globals::convertStringToEnumBoolDictionary<Member>("a,true,a,false,b");
    EXPECT_EQ(flags.size(), 1u);
    EXPECT_FALSE(flags.at(Member::a));

    flags = Globals::convertStringToEnumBoolDictionary<Member>("a,TRUE,capital,true,Capital,yes,b,False");
    EXPECT_TRUE(flags.at(Member::a));
    EXPECT_FALSE(flags.contains(Member::Capital)) << "names match exactly; the last flag does not read";
    EXPECT_FALSE(flags.at(Member::b));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "GlobalDebug: Source string could not parse bool"));

    auto numbers = Globals::convertStringToEnumIntDictionary<Member>("a,1,b,x,Capital,-3");
    EXPECT_EQ(numbers.at(Member::a), 1);
    EXPECT_FALSE(numbers.contains(Member::b));
    EXPECT_EQ(numbers.at(Member::Capital), -3);

    log->Clear();
    auto arrays = Globals::convertStringToEnumIntArrayDictionary<Member>("a-1,x,3;;b-2;c-4;a-b-5");
    EXPECT_EQ(arrays.at(Member::a), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(arrays.at(Member::b), (std::vector<int32_t>{2}));
    EXPECT_EQ(arrays.size(), 2u);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

TEST(GlobalsConverters, MapsWriteBackInTheTextTheyWereReadFrom) {
    const char* boolText = "a,True,b,False";
    EXPECT_EQ(Globals::convertEnumBoolDictionaryToString(Globals::convertStringToEnumBoolDictionary<Member>(boolText)),
              boolText);
    const char* intText = "b,7,a,-1";
    EXPECT_EQ(Globals::convertEnumIntDictionaryToString(Globals::convertStringToEnumIntDictionary<Member>(intText)),
              intText);
    const char* arrayText = "a-1,2;Capital-";
    auto arrays = Globals::convertStringToEnumIntArrayDictionary<Member>("a-1,2;Capital-5");
    arrays[Member::Capital].clear();
    EXPECT_EQ(Globals::convertEnumIntArrayDictionaryToString(arrays), arrayText);
    EXPECT_EQ(Globals::convertEnumBoolDictionaryToString(OrderedMap<Member, bool>{}), "");

    auto texts = Globals::convertStringToStringStringDictionary("k,v,k2,v2,lone");
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(Globals::convertStringStringDictionaryToString(texts), "k,v,k2,v2");
}

TEST(GlobalsConverters, ListConversionsReadEveryElement) {
    EXPECT_EQ(Globals::convertAllStringToInt({"1", " -2 ", "+3"}), (std::vector<int32_t>{1, -2, 3}));
    EXPECT_THROW(Globals::convertAllStringToInt({"1", "two"}), std::invalid_argument);
    EXPECT_EQ(Globals::convertAllStringToBool({"true", "FALSE"}), (std::vector<bool>{true, false}));
    EXPECT_THROW(Globals::convertAllStringToBool({"1"}), std::invalid_argument);
    EXPECT_EQ(Globals::convertAllIntToString({4, -5}), (std::vector<std::string>{"4", "-5"}));
    EXPECT_EQ(Globals::convertAllBoolToString({true, false}), (std::vector<std::string>{"True", "False"}));
}

using GlobalsAnimationTest = EngineTest;

TEST_F(GlobalsAnimationTest, AnAnimationEventIsAddedOnce) {
    Globals::addedAnimEvents.clear();
    engine::GameObject* object = engine::GameObject::Create("runner");
    engine::Animation* animation = object->AddComponent<engine::Animation>();
    animation->AddClip(std::make_shared<engine::AnimationClip>("jump", 1.0f), "jump");
    const engine::AnimationEvent footstep(0.5f, "OnFootstep");
    EXPECT_TRUE(Globals::TryAddAnimationEvent(*animation, "jump", footstep));
    EXPECT_FALSE(Globals::TryAddAnimationEvent(*animation, "jump", footstep));
    EXPECT_TRUE(Globals::TryAddAnimationEvent(*animation, "jump", engine::AnimationEvent(0.6f, "OnFootstep")));
    EXPECT_EQ(animation->GetClip("jump")->events().size(), 2u);
    EXPECT_EQ(Globals::addedAnimEvents.size(), 2u);
    Globals::addedAnimEvents.clear();
}

TEST_F(GlobalsAnimationTest, ADestroyedAnimationIsForgottenAndItsSuccessorRegistersAgain) {
    Globals::addedAnimEvents.clear();
    const engine::AnimationEvent footstep(0.5f, "OnFootstep");
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = engine::GameObject::Create("runner");
        engine::Animation* animation = object->AddComponent<engine::Animation>();
        animation->AddClip(std::make_shared<engine::AnimationClip>("jump", 1.0f), "jump");
        EXPECT_TRUE(Globals::TryAddAnimationEvent(*animation, "jump", footstep)) << i;
        EXPECT_FALSE(Globals::TryAddAnimationEvent(*animation, "jump", footstep)) << i;
        EXPECT_EQ(animation->GetClip("jump")->events().size(), 1u) << i;
        engine::DestroyImmediate(object);
    }
    const engine::AnimationEvent other(0.7f, "OnFootstep");
    engine::Animation* last = engine::GameObject::Create("runner")->AddComponent<engine::Animation>();
    last->AddClip(std::make_shared<engine::AnimationClip>("jump", 1.0f), "jump");
    EXPECT_TRUE(Globals::TryAddAnimationEvent(*last, "jump", other));
    EXPECT_EQ(Globals::addedAnimEvents.size(), 1u) << "only the living component's entry is kept";
    Globals::addedAnimEvents.clear();
}

// With the globals' record installed, the animation wrapper and the globals share one
// record: whichever adds an event first, the other adds it no more.
TEST_F(GlobalsAnimationTest, TheWrapperAndTheGlobalsShareOneRecordOfAddedEvents) {
    AnimationEventRecord::Install(&Globals::AnimationEventRecorder());
    struct Case {
        const char* name;
        bool wrapperFirst;
    };
    const Case cases[] = {{"globals, then wrapper", false}, {"wrapper, then globals", true}};
    for (const Case& c : cases) {
        Globals::addedAnimEvents.clear();
        engine::GameObject* object = engine::GameObject::Create("runner");
        engine::Animation* animation = object->AddComponent<engine::Animation>();
        animation->AddClip(std::make_shared<engine::AnimationClip>("jump", 1.0f), "jump");
        const engine::AnimationEvent footstep(0.5f, "OnFootstep");
        VARNOK::Common::SafeAnimation wrapper(animation, false);
        auto throughWrapper = [&] { return wrapper.TryAddAnimationEvent(*animation, "jump", footstep); };
        auto throughGlobals = [&] { return Globals::TryAddAnimationEvent(*animation, "jump", footstep); };
        EXPECT_TRUE(c.wrapperFirst ? throughWrapper() : throughGlobals()) << c.name;
        EXPECT_FALSE(c.wrapperFirst ? throughGlobals() : throughWrapper()) << c.name;
        EXPECT_EQ(animation->GetClip("jump")->events().size(), 1u) << c.name;
        EXPECT_EQ(Globals::addedAnimEvents.size(), 1u) << c.name;
        EXPECT_FALSE(wrapper.TryAddAnimationEvent(*animation, "fall", footstep)) << c.name << ": no such state";
    }
    AnimationEventRecord::Remove(&Globals::AnimationEventRecorder());
    Globals::addedAnimEvents.clear();
}

TEST(GlobalsSwitches, TesterSwitchesStartOffAndTheConstantsHoldTheirValues) {
    EXPECT_FALSE(Globals::DEBUG_FREE_PURCHASES);
    EXPECT_FALSE(Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS);
    EXPECT_EQ(Globals::BUILD_PURPOSE, Globals::BuildPurpose::LIVE);
    EXPECT_EQ(Globals::MAX_MULTIPLIER, 30);
    EXPECT_EQ(Globals::LAYER_2DOVERLAY_CLIP, 26);
    EXPECT_STREQ(Globals::DEBUG_FORCED_LOCALE, "pt-BR");
    EXPECT_EQ(Globals::DEBUG_RANDOM_VIDEO_AD_PRIZE_SEED, -1);
}

} // namespace
