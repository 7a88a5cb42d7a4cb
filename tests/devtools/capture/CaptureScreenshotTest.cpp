/*
 * Renders cameras to PNG files in a temporary folder and reads the files back to check their names
 * and colors. The whole capture happens in the constructor of CaptureScreenshot, so the cases only
 * construct one and then look at the disk, the camera and the count of live render targets. Each
 * camera draws nothing but its background, so the first pixel tells whose picture a file holds.
 * The cases cover the file layout, the return of a camera's own target, and a failed write.
 */
#include "devtools/capture/CaptureScreenshot.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using DevTools::CaptureScreenshot;

// Each case gets its own folder, and the helpers turn cameras and files into plain values that can
// be compared.
class CaptureScreenshotTest : public EngineTest {
protected:
    // The tag, not the object's name, makes a camera the main one: World is written to the folder
    // Main.
    engine::Camera* Camera(const std::string& name, engine::Color background, bool main = false) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (main) object->SetTag("MainCamera");
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(background);
        return camera;
    }
    // The files under the folder, relative, in name order.
    std::vector<std::string> Files(const fs::path& dir) const {
        // Directory iteration has no fixed order, so the paths are sorted. The generic form keeps
        // forward slashes on every platform, which the expected lists rely on.
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }
    // The first pixel of a PNG file, RGBA.
    std::vector<uint8_t> FirstPixel(const fs::path& file) const {
        // Binary mode matters here, since text mode may alter line-ending bytes on some platforms
        // and damage the image.
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        engine::Texture2D texture(1, 1);
        EXPECT_TRUE(texture.LoadImage(bytes)) << file;
        const std::vector<uint8_t>& pixels = texture.GetRawTextureData();
        // Four bytes make one RGBA pixel, so opaque red comes back as 255, 0, 0, 255.
        return {pixels.begin(), pixels.begin() + 4};
    }
    TempFolder folder;
};

TEST_F(CaptureScreenshotTest, OneCameraWritesTheNameAndSeveralWriteAFolderEach) {
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        const char* what;
        std::vector<engine::Camera*> cameras;
        std::vector<std::string> files;
    };
    // One camera gives a plain file and several give a folder each. Two cameras named UI share a
    // folder, so the last case expects a single path for two cameras.
    const std::vector<Case> cases = {
        {"the main camera alone", {Camera("World", red, true)}, {"frame001.png"}},
        {"main and UI", {Camera("World", red, true), Camera("UI", blue)}, {"Main/frame001.png", "UI/frame001.png"}},
        {"two of one name", {Camera("UI", red), Camera("UI", blue)}, {"UI/frame001.png"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Every case writes to its own numbered folder, so Files sees no pictures from the others.
        // The pixel checks after the loop use the same numbers, counted from 0.
        const fs::path dir = folder.path() / std::to_string(index++);
        CaptureScreenshot capture(dir, "frame001", 8, 6, c.cameras);
        EXPECT_EQ(Files(dir), c.files) << c.what;
        // The render target is gone once the constructor returns.
        EXPECT_EQ(capture.renderTexture(), nullptr) << c.what;
    }
    // Each picture is its camera's render; the later camera of one name replaces the earlier.
    EXPECT_EQ(FirstPixel(folder.path() / "1/Main/frame001.png"), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(FirstPixel(folder.path() / "1/UI/frame001.png"), (std::vector<uint8_t>{0, 0, 255, 255}));
    // The cameras are captured in list order, red and then blue, so blue is what remains in the
    // shared file.
    EXPECT_EQ(FirstPixel(folder.path() / "2/UI/frame001.png"), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST_F(CaptureScreenshotTest, TheCameraDrawsIntoTheCaptureOnlyForTheCaptureAndTheTargetIsReleased) {
    engine::Camera* preview = Camera("Preview", {0, 1, 0, 1});
    auto own = std::make_shared<engine::RenderTexture>(16, 16, 16);
    preview->SetTargetTexture(own);
    // The count is taken after the preview's own target is made, so that one is included and only
    // a target left over from the capture could raise it.
    const int64_t live = engine::RenderTexture::liveCount();
    {
        CaptureScreenshot capture(folder.path(), "shot", 1920, 1080, preview);
        EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    }
    // The camera must end up with the very target it had before, not just with any target or none.
    EXPECT_EQ(preview->targetTexture(), own);
    EXPECT_EQ(engine::RenderTexture::liveCount(), live);
    EXPECT_EQ(FirstPixel(folder.path() / "shot.png"), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST_F(CaptureScreenshotTest, AFileThatCannotBeWrittenReachesTheCaller) {
    engine::Camera* camera = Camera("Main", {0, 0, 0, 1});
    fs::create_directories(folder.path() / "shot.png"); // a folder where the file should go
    // The constructor throws here, so no destructor of the capture will run. Comparing the counts
    // shows that the target is released on this path too.
    const int64_t live = engine::RenderTexture::liveCount();
    EXPECT_THROW(CaptureScreenshot(folder.path(), "shot", 4, 4, camera), std::runtime_error);
    EXPECT_EQ(engine::RenderTexture::liveCount(), live);
}

} // namespace
