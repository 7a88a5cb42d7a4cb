/*
 * Captures a camera to numbered PNG files in a temporary folder and checks the files, the engine's
 * fixed capture frame rate and the distortion flips around each image. The constructor clears the
 * frames of an earlier capture, sets the rate and writes image 0, and each later engine frame
 * writes one more. Cleanup, or a failed write, ends this and puts the frame rate back to 0. That
 * rate is global to the engine, so the tests check it at the end of a capture and the fixture
 * resets it.
 */
#include "platform/capture/CaptureInGame.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "platform/hooks/CaptureDistortion.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Capture::CaptureInGame;
namespace fs = std::filesystem;

class RecordingDistortion : public ICaptureDistortion {
public:
    void SetDistortionYFlipped(bool flipped) override { flips.push_back(flipped); }
    // Keeps the calls in order, so a test can see that each flip is followed by its reset and not
    // just how many there were.
    std::vector<bool> flips;
};

class CaptureInGameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CaptureDistortion::Install(&distortion);
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // The bare background is the whole picture, so the expected pixel is known: 0.2 * 255 = 51
        // gives the bytes 255, 0, 51, 255.
        camera->SetBackgroundColor({1.0f, 0.0f, 0.2f, 1.0f});
        Frame();
    }
    void TearDown() override {
        CaptureDistortion::Remove(CaptureDistortion::instance());
        engine::Time::SetCaptureFramerate(0);
        EngineTest::TearDown();
    }
    // Lists one level and marks folders with a trailing slash. Directory order is unspecified, so
    // the names are sorted; capitals come before small letters, which puts "Frame_1.png" ahead of
    // "frame_0.png".
    std::vector<std::string> Files(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Nothing creates this folder beforehand, so the first test also shows that the capture makes
    // it.
    fs::path Captures() const { return folder.path() / "captures"; }

    TempFolder folder;
    RecordingDistortion distortion;
    engine::Camera* camera = nullptr;
};

TEST(CaptureFileNameTest, OnlyNumberedFrameImagesAreTheCapturesOwn) {
    struct Case {
        const char* name;
        bool own;
    };
    // Names that match may be deleted when a capture starts, so the rule is strict: small letters,
    // at least one digit, nothing but digits, and nothing before or after. Leading zeros are
    // accepted although the capture writes none.
    const Case cases[] = {
        {"frame_0.png", true},    {"frame_99.png", true},     {"frame_.png", false},   {"frame_1a.png", false},
        {"Frame_1.png", false},   {"frame_1.png.bak", false}, {"frame_1.PNG", false},  {"frame_-1.png", false},
        {"myframe_1.png", false}, {"notes.txt", false},       {"frame_1 .png", false}, {"frame_007.png", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureInGame::IsFrameFileName(c.name), c.own) << c.name;
}

TEST_F(CaptureInGameTest, NumbersFramesFromZeroAndWritesTheFirstAtOnce) {
    CaptureInGame capture(Captures(), 8, 4, camera);
    EXPECT_TRUE(fs::exists(Captures() / "frame_0.png"));
    EXPECT_EQ(engine::Time::captureFramerate(), 60);
    // Image 0 already exists, so 99 frames end at number 99. The numbers are not padded, hence no
    // "frame_099.png".
    Frames(99);
    EXPECT_TRUE(fs::exists(Captures() / "frame_99.png"));
    EXPECT_FALSE(fs::exists(Captures() / "frame_100.png"));
    EXPECT_FALSE(fs::exists(Captures() / "frame_099.png"));
    // Each image is the camera's render at the capture's size.
    std::ifstream in(Captures() / "frame_42.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The starting size is irrelevant, because loading the image replaces it with the size stored
    // in the file.
    engine::Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), 8);
    EXPECT_EQ(image.height(), 4);
    // The first four bytes are one RGBA pixel. The picture has a single colour, so the row order
    // does not matter.
    EXPECT_EQ(std::vector<uint8_t>(image.GetRawTextureData().begin(), image.GetRawTextureData().begin() + 4),
              (std::vector<uint8_t>{255, 0, 51, 255}));
}

TEST_F(CaptureInGameTest, StartRemovesOnlyTheImagesOfAnEarlierCapture) {
    for (const char* name : {"frame_3.png", "frame_12.png", "frame_x.png", "notes.txt", "Frame_1.png",
                             "frame_1.png.bak", "keep/frame_1.png"})
        folder.Write(std::string("captures/") + name, "old");
    // Old images 3 and 12 must go, or they would mix with the new sequence. The similar names
    // stay, and so does the matching file in the subfolder, because the clearing does not descend.
    CaptureInGame capture(Captures(), 2, 2, camera);
    EXPECT_EQ(Files(Captures()), (std::vector<std::string>{"Frame_1.png", "frame_0.png", "frame_1.png.bak",
                                                           "frame_x.png", "keep/", "notes.txt"}));
    EXPECT_TRUE(fs::exists(Captures() / "keep" / "frame_1.png"));
}

TEST_F(CaptureInGameTest, CleanupStopsTheImagesAndFreesTheClock) {
    auto capture = std::make_unique<CaptureInGame>(Captures(), 2, 2, camera);
    Frames(2);
    capture->Cleanup();
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
    EXPECT_FALSE(capture->IsCapturing());
    // Three more frames add nothing to the images 0, 1 and 2.
    Frames(3);
    EXPECT_EQ(Files(Captures()), (std::vector<std::string>{"frame_0.png", "frame_1.png", "frame_2.png"}));
    capture->Cleanup(); // a second call does nothing
    capture.reset();
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
}

TEST_F(CaptureInGameTest, DistortionIsFlippedOnlyForEachImage) {
    CaptureInGame capture(Captures(), 2, 2, camera);
    Frames(2);
    // One pair each for the constructor's image and the two frames. A flip left on between images
    // would distort what the player sees.
    EXPECT_EQ(distortion.flips, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(CaptureInGameTest, AWriteErrorEndsTheCaptureAndRestoresTheClockAndDistortion) {
    CaptureInGame capture(Captures(), 2, 2, camera);
    // A folder with the image's name makes the write fail. It is created after the constructor, so
    // the clearing at the start does not meet it.
    fs::create_directories(Captures() / "frame_2.png"); // the third image cannot be written
    engine::ScopedLogCapture log;
    Frames(4);
    EXPECT_FALSE(capture.IsCapturing());
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
    // Calling back() on an empty list is undefined, so this check has to stop the test.
    ASSERT_FALSE(distortion.flips.empty());
    EXPECT_FALSE(distortion.flips.back());
    // Images 0, 1 and the failed 2 were each flipped. A fourth would mean that the capture went on
    // after the error.
    EXPECT_EQ(std::count(distortion.flips.begin(), distortion.flips.end(), true), 3);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "The in-game capture stopped"));
    EXPECT_FALSE(fs::exists(Captures() / "frame_3.png"));
}

TEST_F(CaptureInGameTest, RefusesNoCameraOrNoSize) {
    EXPECT_THROW(CaptureInGame(Captures(), 0, 2, camera), std::invalid_argument);
    EXPECT_THROW(CaptureInGame(Captures(), 2, 2, nullptr), std::invalid_argument);
    // A constructor that throws gets no destructor call, so the refusal must leave the frame rate
    // as it was.
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
}

} // namespace
