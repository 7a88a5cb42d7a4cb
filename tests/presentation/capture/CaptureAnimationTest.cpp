/*
 * Tests that a clip can be played at a fixed frame rate and written to disk as numbered PNG
 * images. The fixture holds an animation and a camera, and tests add their clips before
 * constructing CaptureAnimation, since construction already starts the capture. A successful
 * construction clears old files from the clip's folder and switches engine time to the capture
 * rate; the frames run afterwards write images until the clip ends or Cleanup is called. The tests
 * then read the images back from a temporary folder and check that the rate is 0 again.
 */
#include "presentation/capture/CaptureAnimation.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names of the PNG images directly in the folder, sorted.
std::vector<std::string> Images(const fs::path& folder) {
    std::vector<std::string> names;
    // With the error code a missing folder gives an empty list instead of an exception, so the
    // caller's comparison reports the difference.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png") names.push_back(entry.path().stem());
    // Directory order is unspecified. The sort goes by text, so run_10 would come before run_2;
    // the lists expected here stay below ten images.
    std::sort(names.begin(), names.end());
    return names;
}

// Width and height from a PNG file's header.
std::pair<int32_t, int32_t> ImageSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed so that bytes missing from a short or absent file read as 0 and fail the size
    // comparison.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // In a PNG the signature and the start of the IHDR chunk fill 16 bytes, then width and height
    // follow as big-endian 32-bit numbers. The bytes 0, 0, 0, 64 at offset 16 give a width of 64.
    auto word = [&](int at) {
        return static_cast<int32_t>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    return {word(16), word(20)};
}

// The length of every frame while it is enabled.
class FrameLengths : public engine::Behaviour {
public:
    void Update() override { lengths.push_back(engine::Time::deltaTime()); }
    std::vector<float> lengths;
};

class CaptureAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("model");
        animation = object->AddComponent<engine::Animation>();
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    }
    // The capture rate is static state of engine::Time, so a test that stops before its capture
    // ends would otherwise pass its fixed frame length on to the next test.
    void TearDown() override {
        engine::Time::SetCaptureFramerate(0);
        EngineTest::TearDown();
    }
    void AddClip(const std::string& name, float length) {
        animation->AddClip(std::make_shared<engine::AnimationClip>(name, length), name);
    }
    // The limit of 200 frames makes a capture that never finishes fail the checks that follow
    // instead of hanging the run.
    void RunUntilDone(CaptureAnimation& capture) {
        for (int i = 0; i < 200 && !capture.finished(); ++i)
            Frame(0.5); // real frame length is ignored
    }
    static void Touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "old";
    }

    engine::Animation* animation = nullptr;
    engine::Camera* camera = nullptr;
    TempFolder temp;
};

// Both 0.5 s at 8 fps and 0.25 s at 16 fps are four frame lengths, and each is expected to give
// three images.
TEST_F(CaptureAnimationTest, OneImagePerFrameUntilTheClipEnds) {
    struct Case {
        const char* clip;
        float length;
        int32_t fps;
        std::vector<std::string> shots;
    };
    const Case cases[] = {
        {"run", 0.5f, 8, {"run_1", "run_2", "run_3"}},
        {"jump", 0.05f, 8, {"jump_1"}}, // shorter than a frame: exactly one image
        {"roll", 0.25f, 16, {"roll_1", "roll_2", "roll_3"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.clip);
        AddClip(test.clip, test.length);
        // Declared before the capture so that the callback's reference outlives it.
        bool done = false;
        CaptureAnimation capture(animation, temp.path(), test.clip, 64, 32, test.fps, camera, [&] { done = true; });
        EXPECT_EQ(capture.folder(), temp.path() / test.clip);
        EXPECT_EQ(engine::Time::captureFramerate(), test.fps);
        // Added once the capture has set the rate, so its first recorded frame already has the
        // fixed length: 0.125 s at 8 fps, although RunUntilDone passes 0.5.
        auto* frames = engine::GameObject::Create("frames")->AddComponent<FrameLengths>();
        RunUntilDone(capture);
        // Stops the recording before the real-time frames below, which have other lengths.
        frames->SetEnabled(false);
        EXPECT_TRUE(done);
        EXPECT_EQ(Images(capture.folder()), test.shots);
        for (const std::string& shot : test.shots)
            EXPECT_EQ(ImageSize(capture.folder() / (shot + ".png")), (std::pair<int32_t, int32_t>{64, 32})) << shot;
        // Without this check the loop below would pass on an empty list.
        ASSERT_FALSE(frames->lengths.empty());
        for (float length : frames->lengths)
            EXPECT_FLOAT_EQ(length, 1.0f / static_cast<float>(test.fps));
        EXPECT_EQ(engine::Time::captureFramerate(), 0) << "real time again";
        Frames(3);
        EXPECT_EQ(Images(capture.folder()), test.shots) << "nothing is written after the end";
    }
}

TEST_F(CaptureAnimationTest, AClipAlreadyPlayingStartsAgainFromItsBeginning) {
    AddClip("run", 1.0f);
    AddClip("other", 1.0f);
    animation->Play("run");
    // Moves the clip off its start, so that the time of 0 checked below can only come from
    // constructing the capture.
    animation->GetState("run")->SetTime(0.7f);
    CaptureAnimation capture(animation, temp.path(), "run", 8, 8, 10, camera);
    EXPECT_EQ(animation->GetState("run")->time(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("run"));
    EXPECT_FALSE(animation->IsPlaying("other"));
}

TEST_F(CaptureAnimationTest, OldImagesGoButSubfoldersAndOtherFoldersStay) {
    AddClip("run", 0.05f);
    Touch(temp.path() / "run" / "run_9.png");
    Touch(temp.path() / "run" / "notes.txt");
    Touch(temp.path() / "run" / "Main" / "run_1.png");
    Touch(temp.path() / "keep.png");
    Touch(temp.path() / "walk" / "walk_1.png");
    {
        // The old files are checked before any frame runs, which shows that construction removes
        // them, whatever their extension.
        CaptureAnimation capture(animation, temp.path(), "run", 8, 8, 8, camera);
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "run" / "run_9.png"));
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "run" / "notes.txt"));
        RunUntilDone(capture);
    }
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "run" / "Main" / "run_1.png"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "keep.png"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "walk" / "walk_1.png"));
}

TEST_F(CaptureAnimationTest, ANameThatIsNoPlainFileNameIsRefusedBeforeAnyFileIsTouched) {
    Touch(temp.path() / "inner" / "keep.png");
    Touch(temp.path() / "keep.png");
    // Taken relative to "inner", a name such as ".." would lead to the parent folder, so a
    // keep.png is placed at both levels. The explicit length of 3 keeps the null character inside
    // the last string.
    const std::string refused[] = {
        "", ".", "..", "../inner", "inner/..", "a/b", "a\\b", "/tmp", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(CaptureAnimation(animation, temp.path() / "inner", name, 8, 8, 8, camera), std::invalid_argument);
        EXPECT_FALSE(CaptureAnimation::IsPlainName(name));
    }
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "inner" / "keep.png"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "keep.png"));
    std::vector<fs::path> inner;
    for (const auto& entry : fs::directory_iterator(temp.path() / "inner"))
        inner.push_back(entry.path().filename());
    EXPECT_EQ(inner, std::vector<fs::path>{"keep.png"}) << "no folder was made";
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
    // Dots and spaces are allowed within a name; only "." and ".." as a whole are refused.
    for (const char* name : {"run", "run.v2", "...", "a b"})
        EXPECT_TRUE(CaptureAnimation::IsPlainName(name)) << name;
}

TEST_F(CaptureAnimationTest, BadArgumentsAndAFolderThatCannotBeMadeAreRefused) {
    AddClip("run", 1.0f);
    EXPECT_THROW(CaptureAnimation(nullptr, temp.path(), "run", 8, 8, 8, camera), std::invalid_argument);
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 0, 8, 8, camera), std::invalid_argument);
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 8, 8, 0, camera), std::invalid_argument);
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 8, 8, 8, std::vector<engine::Camera*>{}),
                 std::invalid_argument);
    // A plain file stands where the root folder should be, so "run" cannot be created below it.
    // This surfaces as a filesystem error, not as a bad argument, and must also leave the capture
    // rate at 0.
    Touch(temp.path() / "taken");
    EXPECT_THROW(CaptureAnimation(animation, temp.path() / "taken", "run", 8, 8, 8, camera), fs::filesystem_error);
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
}

// At 8 fps the 10 s clip needs 80 frames, so after four it is far from its end and only Cleanup
// can finish it. The count is read after the capture is destroyed, which shows that the destructor
// does not call back a second time.
TEST_F(CaptureAnimationTest, EndingEarlyCleansUpOnce) {
    AddClip("run", 10.0f);
    int done = 0;
    {
        CaptureAnimation capture(animation, temp.path(), "run", 8, 8, 8, camera, [&] { ++done; });
        Frames(4);
        capture.Cleanup();
        EXPECT_EQ(engine::Time::captureFramerate(), 0);
        Frames(4);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Images(temp.path() / "run"), (std::vector<std::string>{"run_1", "run_2", "run_3"}))
        << "nothing is written after the cleanup";
}

} // namespace
