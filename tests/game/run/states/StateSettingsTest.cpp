/*
 * Reads the settings of the flying, headstart, jetpack and pogostick states with no asset, with a
 * partial one and with the shipped ones. Each settings class loads on first use and then hands out
 * the same object, so an asset or a resource root has to be in place before instance() is first
 * called.
 */
#include "support/FlightTestSupport.h"

using namespace runtest;

using StateSettingsTest = FlightFixture;

TEST_F(StateSettingsTest, WithoutAResourceEachAssetHasItsBuiltInDefaultsAndStaysTheSameObject) {
    const PogostickStateSettings& pogo = PogostickStateSettings::instance();
    EXPECT_EQ(pogo.JumpHeight(), 95);
    EXPECT_EQ(pogo.JumpDistance(), 800);
    EXPECT_EQ(pogo.Rows(), 5);
    EXPECT_EQ(pogo.StartRowPosition(), 1);
    EXPECT_EQ(pogo.EndRowPosition(), 1);
    EXPECT_EQ(pogo.FadeInPosition(), 0.1f);
    EXPECT_EQ(pogo.HangtimePosition(), 0.5f);
    EXPECT_TRUE(pogo.PickupList().empty());
    // The addresses are compared, not the values: code may keep a reference to the settings.
    EXPECT_EQ(&PogostickStateSettings::instance(), &pogo);
    EXPECT_EQ(pogo.name(), "PogostickStateSettings");

    const FlyingStateSettings& flying = FlyingStateSettings::instance();
    EXPECT_EQ(flying.CharacterChangeTrackLength(), 60);
    EXPECT_EQ(flying.FlyHeight(), 95);
    EXPECT_EQ(flying.FlyAheadDuration(), 1.5f);
    EXPECT_EQ(flying.StopBeforeLandingChunkDistance(), 50);
    EXPECT_EQ(flying.SmoothCameraXDuration(), 0.05f);
    EXPECT_EQ(flying.CameraAimOffsetY(), 15);

    const HeadstartStateSettings& headstart = HeadstartStateSettings::instance();
    EXPECT_EQ(headstart.TurboHeadstart1FlyHeight(), 105);
    EXPECT_EQ(headstart.TurboHeadstart2FlyHeight(), 120);
    EXPECT_EQ(headstart.MegaHeadstartFOVIncrease(), 18);
    EXPECT_EQ(headstart.FovTransitionTime(), 1);

    const JetpackStateSettings& jetpack = JetpackStateSettings::instance();
    EXPECT_EQ(jetpack.Speedup(), 2);
    EXPECT_EQ(jetpack.CoinOffset(), 200);
}

TEST_F(StateSettingsTest, AnAssetReplacesTheDefaultsItNamesAndKeepsTheRest) {
    WriteSettings("JetpackStateSettings", R"({"_speedup": 3})");
    WriteSettings("PogostickStateSettings", R"({"_jumpDistance": 500, "_jumpCurve": [{"time": 0, "value": 0},
        {"time": 1, "value": 1, "inTangent": 1}], "_cameraAimOffset": {"y": 4}})");
    EXPECT_EQ(JetpackStateSettings::instance().Speedup(), 3);
    EXPECT_EQ(JetpackStateSettings::instance().CoinOffset(), 200);
    const PogostickStateSettings& pogo = PogostickStateSettings::instance();
    EXPECT_EQ(pogo.JumpDistance(), 500);
    EXPECT_EQ(pogo.JumpHeight(), 95);
    // A curve in the asset replaces the default as a whole; its keys are not added to the built-in
    // ones.
    EXPECT_EQ(pogo.JumpCurve().length(), 2);
    EXPECT_EQ(pogo.JumpCurve().Evaluate(1), 1);
    // Naming just y leaves x and z at zero.
    EXPECT_EQ(pogo.CameraAimOffset(), (engine::Vector3{0, 4, 0}));
}

TEST_F(StateSettingsTest, TheShippedAssetsGiveTheFlightsAndTheJumpTheirCurvesAndPickups) {
    engine::Resources::SetRoot(ShippedRoot());
    // Opened before the first load, so the empty log at the end covers the loading of all three
    // assets.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(FlyingStateSettings::instance().FlyAheadCameraMovement().Evaluate(0), 0);
    EXPECT_EQ(FlyingStateSettings::instance().FlyAheadCameraMovement().Evaluate(1), 1);
    // Three landing pickups of different types need at least three types in the list.
    EXPECT_GE(HeadstartStateSettings::instance().DistinctPickupTypeCount(), 3);
    const PogostickStateSettings& pogo = PogostickStateSettings::instance();
    EXPECT_GT(pogo.JumpCurve().Evaluate(0.5f), 0.5f);
    EXPECT_FALSE(pogo.PickupList().empty());
    EXPECT_EQ(pogo.CameraCurve().Evaluate(1), 1);
    EXPECT_EQ(pogo.CameraAimFollowCurve().Evaluate(1), 1);
    EXPECT_EQ(capture->Entries().size(), 0u);
}
