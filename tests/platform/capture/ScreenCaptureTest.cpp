#include "platform/capture/ScreenCapture.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScreenCaptureTest : public EngineTest {
protected:
    engine::Camera* Camera(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    TempFolder folder;
};

TEST_F(ScreenCaptureTest, OneCameraWritesIntoTheFolderSeveralIntoTheirOwn) {
    struct Case {
        std::vector<std::string> cameras;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases{
        {{"Main"}, {"shot.png"}},
        {{"Main", "UI"}, {"Main/shot.png", "UI/shot.png"}},
        // A name cannot lead out of the capture folder.
        {{"../up", ".."}, {"camera/shot.png", ".._up/shot.png"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        const fs::path dir = folder.path() / std::to_string(index++);
        std::vector<engine::Camera*> cameras;
        for (const auto& name : c.cameras)
            cameras.push_back(Camera(name));
        auto capture = std::make_unique<Tessal::Common::Capture::ScreenCapture>(dir, 4, 4, cameras, 8);
        capture->SaveScreenshot("shot");
        for (const auto& file : c.files)
            EXPECT_TRUE(fs::is_regular_file(dir / file)) << file;
        EXPECT_FALSE(fs::exists(folder.path() / "up"));
        capture->Cleanup();
        EXPECT_THROW(capture->SaveScreenshot("after"), std::runtime_error);
    }
}

} // namespace
