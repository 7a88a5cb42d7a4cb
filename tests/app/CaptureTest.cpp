// The headless game's pictures of the screens it shows (--capture DIR), as a user
// finds them in the folder afterwards.
#include "RunnerProcess.h"
#include "app/HeadlessCapture.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Texture2D.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using runnertest::ReadText;

class Capture : public ::testing::Test {
protected:
    void SetUp() override { data = folder / "data"; }
    int Run(std::vector<std::string> args) {
        const pid_t pid = runnertest::SpawnRunner(std::move(args), folder / "out.txt", folder / "err.txt");
        return runnertest::ExitStatus(pid);
    }
    std::string Output() const { return ReadText(folder / "out.txt"); }
    std::string Errors() const { return ReadText(folder / "err.txt"); }

    const TempFolder temp{"runner-capture"};
    const fs::path folder = temp.path();
    fs::path data;
};

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CaptureFileName, OrderAndScreenNameWithAnythingElseReplaced) {
    struct Case {
        int order;
        std::string screen;
        std::string expected;
    };
    const std::vector<Case> cases{
        {3, "GameOverScreen", "003-GameOverScreen"},
        {1, "Save_Me-Popup2", "001-Save_Me-Popup2"},
        // A name never leads out of the folder nor hides the file.
        {12, "../up", "012-___up"},
        {7, ".hidden/x y", "007-_hidden_x_y"},
        {1234, "FrontScreen", "1234-FrontScreen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadlessCapture::FileName(c.order, c.screen), c.expected) << c.screen;
}

// One run from a fresh data folder: the front screen, the run's screens and the game
// over each leave a picture of the screen's size, numbered in the order shown.
TEST_F(Capture, EachScreenShownLeavesAPictureOfTheScreensSizeNamedByOrderAndScreen) {
    const fs::path pictures = folder / "pictures" / "session";
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--skill", "1", "--seed", "3", "--capture",
                   pictures.string()}),
              0)
        << Errors();
    // Made for the session, the owner's alone.
    struct stat made {};
    ASSERT_EQ(::stat(pictures.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);

    const std::vector<std::string> names = FileNames(pictures);
    ASSERT_GE(names.size(), 3u) << Output();
    const std::string output = Output();
    bool front = false, gameOver = false;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        char number[24];
        std::snprintf(number, sizeof number, "%03zu-", i + 1);
        EXPECT_EQ(names[i].rfind(number, 0), 0u);
        EXPECT_TRUE(names[i].ends_with(".png"));
        EXPECT_NE(output.find("runner: picture " + names[i] + "\n"), std::string::npos);
        front = front || names[i].find("-FrontScreen.png") != std::string::npos;
        gameOver = gameOver || names[i].find("-GameOverScreen.png") != std::string::npos;

        const std::string bytes = ReadText(pictures / names[i]);
        engine::Texture2D picture(1, 1);
        ASSERT_TRUE(picture.LoadImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}));
        EXPECT_EQ(picture.width(), engine::Screen::kDefaultWidth);
        EXPECT_EQ(picture.height(), engine::Screen::kDefaultHeight);
        // The screen's widgets are painted on it, not only the camera's background.
        const std::vector<uint8_t>& pixels = picture.GetRawTextureData();
        std::vector<uint32_t> colours;
        for (size_t p = 0; p < pixels.size() && colours.size() < 2; p += 4 * 97) {
            const uint32_t colour =
                static_cast<uint32_t>(pixels[p]) << 24 | pixels[p + 1] << 16 | pixels[p + 2] << 8 | pixels[p + 3];
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
        }
        EXPECT_EQ(colours.size(), 2u);
    }
    EXPECT_TRUE(front);
    EXPECT_TRUE(gameOver);
}

// A place that cannot hold the pictures is refused with 2 and a message naming the
// option, before the data folder is made.
TEST_F(Capture, AFolderThatCannotServeIsRefusedBeforeAnythingIsWritten) {
    const fs::path file = folder / "file";
    std::ofstream(file) << "x";
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* name;
        fs::path place;
        bool applies;
    };
    const std::vector<Case> cases{
        {"a file", file, true},
        {"a folder under a file", file / "pictures", true},
        // The owner of every file can write anywhere.
        {"a folder that cannot be written", locked, ::geteuid() != 0},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "1", "--capture", c.place.string()}), 2);
        EXPECT_NE(Errors().find("--capture"), std::string::npos) << Errors();
        EXPECT_FALSE(fs::exists(data));
    }
    fs::permissions(locked, fs::perms::owner_all);
}

} // namespace
