/*
 * Checks that the score change effect is created from a registered template, stands where it was
 * asked for and removes itself shortly after, and that a log entry reports its type and time.
 * Tests register the template they need under one path, and tear-down removes it.
 */
#include "track/routes/RouteScoreChangeExplosion.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "track/routes/RoutesLogData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Path(RouteScoreChangeExplosion::PREFAB_RESOURCE_PATH);

} // namespace

class RouteScoreChangeExplosionTest : public EngineTest {
protected:
    void TearDown() override {
        engine::Resources::UnregisterTemplate(Path);
        EngineTest::TearDown();
    }
};

TEST_F(RouteScoreChangeExplosionTest, WithoutAFittingTemplateNothingIsShown) {
    EXPECT_EQ(RouteScoreChangeExplosion::CreateAtPosition({0, 0, 5}), nullptr) << "no template";

    // The empty function yields an object without the effect component, which creation must reject
    // and clean up.
    engine::Resources::RegisterTemplate(Path, [](engine::GameObject&) {});
    // Inactive objects are counted too, so a leftover that was merely switched off would show.
    const size_t objects = engine::FindObjectsOfType<engine::Transform>(true).size();
    EXPECT_EQ(RouteScoreChangeExplosion::CreateAtPosition({0, 0, 5}), nullptr) << "a template without the effect";
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), objects) << "the stray instance is gone";
}

TEST_F(RouteScoreChangeExplosionTest, TheEffectStandsAtThePositionForATenthOfASecond) {
    engine::Resources::RegisterTemplate(
        Path, [](engine::GameObject& root) { root.AddComponent<RouteScoreChangeExplosion>(); });
    RouteScoreChangeExplosion* explosion = RouteScoreChangeExplosion::CreateAtPosition({3, 0, -7});
    ASSERT_NE(explosion, nullptr);
    // The reference turns false once the object is destroyed, whereas the raw pointer would
    // dangle.
    engine::Ref<RouteScoreChangeExplosion> alive = explosion;
    EXPECT_EQ(explosion->transform()->position(), (engine::Vector3{3, 0, -7}));
    Frames(5); // 0.083 s
    EXPECT_TRUE(alive);
    // Seven frames in all make 0.117 s, just past the tenth of a second.
    Frames(2);
    EXPECT_FALSE(alive);
}

TEST_F(RouteScoreChangeExplosionTest, ALogEntryNamesItsTypeAndTime) {
    // Half a second passes, so the time stamp can exceed 0.4.
    Frames(30);
    const RoutesLogData entry(RoutesLogType::SECTION_ADDED, {std::string("MainRoute")});
    // The argument is absent from the message and is reached through Args().
    EXPECT_EQ(entry.Message(), "[RoutesLogData (RoutesLogType=SECTION_ADDED,TimeStamp=" +
                                   Tessal::Common::Extensions::StringExtensions::Format("{0}", entry.TimeStamp()) +
                                   ")]");
    EXPECT_GT(entry.TimeStamp(), 0.4f);
    EXPECT_EQ(entry.Args().size(), 1u);
}
