#include "presentation/capture/CaptureAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes each screenshot as an empty file named as asked, in the folder it was given.
class RecordingCaptures : public IScreenCaptures {
public:
    struct Capture : IScreenCapture {
        Capture(RecordingCaptures& owner, std::filesystem::path folder) : owner(owner), folder(std::move(folder)) {}
        void SaveScreenshot(const std::string& name) override {
            owner.shots.push_back(name);
            owner.frames.push_back(engine::Time::time());
            std::ofstream(folder / (name + ".png")) << "png";
        }
        void Cleanup() override { ++owner.cleanups; }
        RecordingCaptures& owner;
        std::filesystem::path folder;
    };
    std::unique_ptr<IScreenCapture> Create(const std::filesystem::path& folder, int32_t width, int32_t height,
                                           const std::vector<engine::Camera*>& cameras, int32_t antiAliasing) override {
        folders.push_back(folder);
        size = {width, height};
        cameraCount = cameras.size();
        aa = antiAliasing;
        return std::make_unique<Capture>(*this, folder);
    }
    std::vector<std::filesystem::path> folders;
    std::vector<std::string> shots;
    std::vector<float> frames;
    std::pair<int32_t, int32_t> size;
    size_t cameraCount = 0;
    int32_t aa = 0;
    int cleanups = 0;
};

class CaptureAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenCaptures::Install(&captures);
        engine::GameObject* object = engine::GameObject::Create("model");
        animation = object->AddComponent<engine::Animation>();
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        ScreenCaptures::Remove(ScreenCaptures::instance());
        engine::Time::SetCaptureFramerate(0);
        EngineTest::TearDown();
    }
    void AddClip(const std::string& name, float length) {
        animation->AddClip(std::make_shared<engine::AnimationClip>(name, length), name);
    }
    void RunUntilDone(CaptureAnimation& capture) {
        for (int i = 0; i < 200 && !capture.finished(); ++i)
            Frame(0.5); // real frame length is ignored
    }
    static void Touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "old";
    }

    RecordingCaptures captures;
    engine::Animation* animation = nullptr;
    engine::Camera* camera = nullptr;
    TempFolder temp;
};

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
        captures.shots.clear();
        captures.frames.clear();
        AddClip(test.clip, test.length);
        bool done = false;
        CaptureAnimation capture(animation, temp.path(), test.clip, 64, 32, test.fps, camera, [&] { done = true; });
        EXPECT_EQ(engine::Time::captureFramerate(), test.fps);
        RunUntilDone(capture);
        EXPECT_TRUE(done);
        EXPECT_EQ(captures.shots, test.shots);
        EXPECT_EQ(captures.folders.back(), temp.path() / test.clip);
        for (const std::string& shot : test.shots)
            EXPECT_TRUE(std::filesystem::exists(temp.path() / test.clip / (shot + ".png"))) << shot;
        for (size_t i = 1; i < captures.frames.size(); ++i)
            EXPECT_FLOAT_EQ(captures.frames[i] - captures.frames[i - 1], 1.0f / static_cast<float>(test.fps));
        EXPECT_EQ(engine::Time::captureFramerate(), 0) << "real time again";
    }
    EXPECT_EQ(captures.size, (std::pair<int32_t, int32_t>{64, 32}));
    EXPECT_EQ(captures.aa, 8);
    EXPECT_EQ(captures.cleanups, 3);
}

TEST_F(CaptureAnimationTest, AClipAlreadyPlayingStartsAgainFromItsBeginning) {
    AddClip("run", 1.0f);
    AddClip("other", 1.0f);
    animation->Play("run");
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
    const std::string refused[] = {
        "", ".", "..", "../inner", "inner/..", "a/b", "a\\b", "/tmp", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(CaptureAnimation(animation, temp.path() / "inner", name, 8, 8, 8, camera), std::invalid_argument);
        EXPECT_FALSE(CaptureAnimation::IsPlainName(name));
    }
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "inner" / "keep.png"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "keep.png"));
    EXPECT_TRUE(captures.folders.empty());
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
    for (const char* name : {"run", "run.v2", "...", "a b"})
        EXPECT_TRUE(CaptureAnimation::IsPlainName(name)) << name;
}

TEST_F(CaptureAnimationTest, BadArgumentsAndAMissingScreenCaptureAreRefused) {
    AddClip("run", 1.0f);
    EXPECT_THROW(CaptureAnimation(nullptr, temp.path(), "run", 8, 8, 8, camera), std::invalid_argument);
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 0, 8, 8, camera), std::invalid_argument);
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 8, 8, 0, camera), std::invalid_argument);
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 8, 8, 8, std::vector<engine::Camera*>{}),
                 std::invalid_argument);
    ScreenCaptures::Remove(ScreenCaptures::instance());
    EXPECT_THROW(CaptureAnimation(animation, temp.path(), "run", 8, 8, 8, camera), std::runtime_error);
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
}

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
    EXPECT_EQ(captures.cleanups, 1);
    EXPECT_EQ(captures.shots.size(), 3u);
}

} // namespace
