// The headless game's pictures of the screens it shows (--capture DIR), as a user
// finds them in the folder afterwards.
#include "RunnerProcess.h"
#include "app/modes/HeadlessCapture.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Texture2D.h"
#include "support/FileTestSupport.h"

#include "engine/resources/Json.h"
#include "foundation/extensions/MiscExtensions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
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

TEST(CaptureFileName, OrderScreenAndPopupOverItWithAnythingElseReplaced) {
    struct Case {
        int order;
        std::string screen;
        std::string popup;
        std::string expected;
    };
    const std::vector<Case> cases{
        {3, "GameOverScreen", "", "003-GameOverScreen"},
        {1, "Save_Me-Popup2", "", "001-Save_Me-Popup2"},
        {3, "FrontScreen", "AgeRestrictionPopup", "003-FrontScreen+AgeRestrictionPopup"},
        // A name never leads out of the folder nor hides the file, nor fakes a popup.
        {12, "../up", "", "012-___up"},
        {7, ".hidden/x y", "a+b", "007-_hidden_x_y+a_b"},
        {2, "", "Popup", "002-+Popup"},
        {1234, "FrontScreen", "", "1234-FrontScreen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadlessCapture::FileName(c.order, c.screen, c.popup), c.expected) << c.screen;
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

    // Each picture with the texts drawn on it beside it, and nothing else.
    std::vector<std::string> names;
    for (const std::string& name : FileNames(pictures)) {
        if (name.ends_with(".txt")) {
            EXPECT_TRUE(fs::exists(pictures / (name.substr(0, name.size() - 4) + ".png"))) << name;
            continue;
        }
        names.push_back(name);
    }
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
        EXPECT_TRUE(fs::exists(pictures / (names[i].substr(0, names[i].size() - 4) + ".txt")));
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

// What a picture's file says was on top: the screen and the popup over it.
struct OnTop {
    std::string file;
    std::string screen;
    std::string popup;
};

std::vector<OnTop> Pictures(const fs::path& dir) {
    std::vector<OnTop> pictures;
    for (const std::string& name : FileNames(dir)) {
        if (!name.ends_with(".png")) continue;
        const std::string stem = name.substr(name.find('-') + 1, name.size() - name.find('-') - 5);
        const size_t plus = stem.find('+');
        pictures.push_back({name, stem.substr(0, plus), plus == std::string::npos ? "" : stem.substr(plus + 1)});
    }
    return pictures;
}

// The texts a picture's text file lists, one a line.
std::vector<std::string> DrawnTexts(const fs::path& png) {
    fs::path file = png;
    file.replace_extension(".txt");
    std::vector<std::string> texts;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) texts.push_back(line.substr(tab + 1));
    }
    return texts;
}

// Every whole number written in the texts, read with or without group separators.
std::set<int64_t> NumbersIn(const std::vector<std::string>& texts) {
    std::set<int64_t> numbers;
    for (const std::string& text : texts) {
        std::string digits;
        const auto flush = [&] {
            if (!digits.empty() && digits.size() < 18) numbers.insert(std::stoll(digits));
            digits.clear();
        };
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                digits += c;
            } else if ((c == ',' || c == '.' || c == ' ') && !digits.empty() && i + 1 < text.size() &&
                       text[i + 1] >= '0' && text[i + 1] <= '9') {
                continue; // a group separator between digits
            } else {
                flush();
            }
        }
        flush();
    }
    return numbers;
}

std::vector<std::string> Flow(const engine::JsonValue& report) {
    std::vector<std::string> flow = runnertest::Names(report.Find("session")->Find("screenFlowBeforeRuns"));
    for (const engine::JsonValue& run : *report.Find("runs")->GetArray())
        for (const std::string& name : runnertest::Names(run.Find("screenFlow")))
            flow.push_back(name);
    return flow;
}

int64_t Int(const engine::JsonValue* value) {
    return value ? value->GetInt64().value_or(-1) : -1;
}

// Whether the texts show the number in full ("46319", "46,319") or in the top bar's
// compact form ("46.3k"), as a counter shows it.
bool Shows(const std::vector<std::string>& texts, int64_t value) {
    if (NumbersIn(texts).count(value)) return true;
    const std::string compact = Tessal::Common::Extensions::MiscExtensions::FormatSI(static_cast<int32_t>(value));
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return text == compact; });
}

// A line of a picture's text file: what was drawn where.
struct DrawnLine {
    std::string kind;
    int left = 0, top = 0, width = 0, height = 0;
    std::string object;
    std::string text;
};

std::vector<DrawnLine> DrawnLines(const fs::path& png) {
    fs::path file = png;
    file.replace_extension(".txt");
    std::vector<DrawnLine> lines;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) {
        DrawnLine drawn;
        std::istringstream fields(line.substr(0, line.find('\t')));
        std::string colour;
        fields >> drawn.kind >> drawn.left >> drawn.top >> drawn.width >> drawn.height >> colour;
        std::getline(fields >> std::ws, drawn.object);
        drawn.text = line.substr(line.find('\t') + 1);
        lines.push_back(std::move(drawn));
    }
    return lines;
}

// Pixels inside the box that differ clearly from the colour most of the box has: the
// ink of what is written there, if it can be seen.
int InkIn(const engine::Texture2D& picture, const DrawnLine& box) {
    const std::vector<uint8_t>& pixels = picture.GetRawTextureData();
    const auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width()) + static_cast<size_t>(x)) * 4;
        return static_cast<uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2];
    };
    const int x0 = std::max(0, box.left), x1 = std::min(picture.width(), box.left + box.width);
    const int y0 = std::max(0, box.top), y1 = std::min(picture.height(), box.top + box.height);
    std::map<uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ++counts[at(x, y)];
    if (counts.empty()) return 0;
    const uint32_t common =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xff); };
    int ink = 0;
    for (const auto& [colour, count] : counts) {
        int difference = 0;
        for (const int shift : {0, 8, 16})
            difference += std::abs(channel(colour, shift) - channel(common, shift));
        if (difference > 120) ink += count;
    }
    return ink;
}

engine::Texture2D LoadPicture(const fs::path& png) {
    const std::string bytes = ReadText(png);
    engine::Texture2D picture(1, 1);
    EXPECT_TRUE(picture.LoadImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})) << png;
    return picture;
}

// A fresh folder played for two runs, then the same folder again for one run after a
// walk through the menus: every screen and popup the report's screen flow lists has
// its picture, in the flow's order (one picture may show a popup and the screen under
// it), named after what was on top, with the texts drawn on it beside it. The front
// screen, the store and the game over can be read: their texts hold the balances, the
// run's score and the high score, and those texts can be seen in the pictures. The
// game over and the celebration show their texts; the run's screen has no top bar of
// the menus under it.
TEST_F(Capture, EveryScreenOfTheFlowHasAPictureWhoseTextsHoldTheBalancesAndScores) {
    int64_t coinsBefore = -1, keysBefore = -1; // the balances the first session left
    for (const int session : {1, 2}) {
        SCOPED_TRACE("session " + std::to_string(session));
        const fs::path pictures = folder / ("pictures" + std::to_string(session));
        const fs::path reportFile = folder / ("report" + std::to_string(session) + ".json");
        std::vector<std::string> args{"--quiet",
                                      "--data",
                                      data.string(),
                                      "--skill",
                                      "2",
                                      "--seed",
                                      std::to_string(20 + session),
                                      "--report",
                                      reportFile.string(),
                                      "--capture",
                                      pictures.string()};
        // The first session's visit between its runs opens the store after the run has
        // paid; the second one's walk opens it before its run, on the balances the
        // first one left.
        for (const char* arg : session == 1 ? std::vector<const char*>{"--runs", "2"}
                                            : std::vector<const char*>{"--runs", "1", "--visit-menus"})
            args.push_back(arg);
        ASSERT_EQ(Run(args), 0) << Errors();
        engine::JsonError error;
        const std::optional<engine::JsonValue> report = engine::Json::Parse(ReadText(reportFile), &error);
        ASSERT_TRUE(report) << error.ToString();

        const std::vector<std::string> flow = Flow(*report);
        const std::vector<OnTop> shown = Pictures(pictures);
        ASSERT_FALSE(flow.empty());
        size_t at = 0;
        for (const std::string& name : flow) {
            while (at < shown.size() && shown[at].screen != name && shown[at].popup != name)
                ++at;
            ASSERT_LT(at, shown.size()) << name << " has no picture after the earlier ones";
        }
        for (const OnTop& picture : shown)
            EXPECT_TRUE(fs::exists(pictures / (picture.file.substr(0, picture.file.size() - 4) + ".txt")))
                << picture.file;

        const engine::JsonValue& totals = *report->Find("session");
        const int64_t coins = Int(totals.Find("coinBalance")), keys = Int(totals.Find("keyBalance"));
        const int64_t highScore = Int(totals.Find("highScore"));
        const engine::JsonValue& lastRun = report->Find("runs")->GetArray()->back();
        // The game over shows the run's score, then counts the coins' bonus onto it.
        const int64_t score = Int(lastRun.Find("score")), finalScore = Int(lastRun.Find("finalScore"));
        // The last of each: the game over of the last run, the menus after it.
        const auto last = [&](const std::string& screen) -> const OnTop* {
            const OnTop* found = nullptr;
            for (const OnTop& picture : shown)
                if (picture.screen == screen && picture.popup.empty()) found = &picture;
            return found;
        };
        const OnTop* front = last("FrontScreen");
        const OnTop* store = last("StoreScreen");
        const OnTop* gameOver = last("GameOverScreen");
        ASSERT_TRUE(front && store && gameOver);
        struct Case {
            const OnTop* picture;
            const char* what;
            int64_t value;
            int64_t alternative = -1; // another value that counts
        };
        std::vector<Case> cases{
            {front, "coins", coins},
            {front, "keys", keys},
            {gameOver, "score", score, finalScore},
            {gameOver, "high score", highScore},
        };
        if (session == 2) {
            EXPECT_EQ(Int(totals.Find("coinBalanceAtStart")), coinsBefore);
            cases.push_back({store, "coins", coinsBefore});
            cases.push_back({store, "keys", keysBefore});
        }
        coinsBefore = coins;
        keysBefore = keys;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.picture->file + " " + c.what);
            const fs::path png = pictures / c.picture->file;
            const std::vector<std::string> texts = DrawnTexts(png);
            EXPECT_TRUE(Shows(texts, c.value) || (c.alternative >= 0 && Shows(texts, c.alternative)))
                << "lacks the " << c.what << " " << c.value;
            // And it can be seen: the line's box holds ink that stands out.
            const engine::Texture2D picture = LoadPicture(png);
            bool seen = false;
            for (const DrawnLine& line : DrawnLines(png))
                if (Shows({line.text}, c.value) || (c.alternative >= 0 && Shows({line.text}, c.alternative)))
                    seen = seen || InkIn(picture, line) > 40;
            EXPECT_TRUE(seen);
        }

        // The game over and the celebration over it are not one blank panel: every
        // text they list with a digit or a letter in it shows (the celebration's own and
        // those of the overlays it puts on the 2D overlay camera).
        for (const OnTop& picture : shown) {
            if (picture.screen != "GameOverScreen" || (!picture.popup.empty() && picture.popup != "CelebrationPopup"))
                continue;
            SCOPED_TRACE(picture.file);
            const engine::Texture2D image = LoadPicture(pictures / picture.file);
            int texts = 0, seen = 0;
            for (const DrawnLine& line : DrawnLines(pictures / picture.file)) {
                const bool own = picture.popup.empty() ? line.object.find("/GameOverScreen/") != std::string::npos
                                                       : line.object.find("/CelebrationPopup/") != std::string::npos ||
                                                             line.object.find("/CameraOverlay2d/") != std::string::npos;
                if (!own) continue;
                ++texts;
                if (InkIn(image, line) > 20) ++seen;
            }
            EXPECT_GE(texts, 1);
            EXPECT_EQ(seen, texts);
        }

        // The run's screen: the top bar of the menus has slid away.
        int runPictures = 0;
        for (const OnTop& picture : shown) {
            if (picture.screen != "IngameUI") continue;
            ++runPictures;
            for (const DrawnLine& line : DrawnLines(pictures / picture.file))
                EXPECT_EQ(line.object.find("TopBar"), std::string::npos) << picture.file << ": " << line.object;
        }
        EXPECT_GE(runPictures, 2);
    }
}

// A tester reads the game over's picture for the run's results: the picture waits for
// the count, so it shows the run's coins and the final score with the coins' bonus (the
// one the celebration before it shows), for every run of the session.
TEST_F(Capture, EachGameOverPictureShowsItsRunsCoinsAndFinalScore) {
    const fs::path pictures = folder / "pictures";
    const fs::path reportFile = folder / "report.json";
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "3", "--seed", "7", "--report", reportFile.string(),
                   "--capture", pictures.string()}),
              0)
        << Errors();
    engine::JsonError error;
    const std::optional<engine::JsonValue> report = engine::Json::Parse(ReadText(reportFile), &error);
    ASSERT_TRUE(report) << error.ToString();
    const std::vector<engine::JsonValue>& runs = *report->Find("runs")->GetArray();
    // The game-over pictures after each run's pictures, the run's by its order.
    struct Shown {
        std::string file, score, coins;
    };
    std::vector<std::vector<Shown>> byRun;
    bool inRun = false;
    for (const OnTop& picture : Pictures(pictures)) {
        if (picture.screen == "IngameUI") {
            if (!inRun) byRun.emplace_back();
            inRun = true;
            continue;
        }
        inRun = false;
        if (picture.screen != "GameOverScreen" || !picture.popup.empty() || byRun.empty()) continue;
        Shown shown{picture.file, "", ""};
        for (const DrawnLine& line : DrawnLines(pictures / picture.file)) {
            if (line.object.ends_with("/GameOverScreen/GameOverContent/Score")) shown.score = line.text;
            if (line.object.ends_with("/GameOverContent/CoinsRow/CollectedCoins")) shown.coins = line.text;
        }
        byRun.back().push_back(shown);
    }
    ASSERT_EQ(byRun.size(), runs.size()) << Output();
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const int64_t coins = Int(runs[i].Find("coins")), finalScore = Int(runs[i].Find("finalScore"));
        ASSERT_GT(finalScore, Int(runs[i].Find("score"))) << "a bonus for the coins";
        ASSERT_FALSE(byRun[i].empty());
        for (const Shown& shown : byRun[i]) {
            SCOPED_TRACE(shown.file);
            EXPECT_EQ(shown.score, std::to_string(finalScore));
            EXPECT_EQ(shown.coins, std::to_string(coins));
        }
    }
}

// A balance above 10,000 (a coin pack bought first): the top bar shows it compact on the
// menus and in full on the store and the game over. Through the session's game overs every
// picture of the bar's coin box shows the coins on one line beside the key count, the
// compact ones in labels as wide as the first picture's.
TEST_F(Capture, TheTopBarsCountsStayWholeThroughGameOversAboveTenThousand) {
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--buy", "com.tessal.orvanes.coinstier2"}), 0) << Errors();
    const fs::path pictures = folder / "pictures";
    const fs::path reportFile = folder / "report.json";
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "3", "--seed", "7", "--report", reportFile.string(),
                   "--capture", pictures.string()}),
              0)
        << Errors();
    engine::JsonError error;
    const std::optional<engine::JsonValue> report = engine::Json::Parse(ReadText(reportFile), &error);
    ASSERT_TRUE(report) << error.ToString();
    ASSERT_GT(Int(report->Find("session")->Find("coinBalanceAtStart")), 10000);
    const auto endsWith = [](const std::string& object, const char* name) { return object.ends_with(name); };
    int compactWidth = -1, boxes = 0, gameOvers = 0;
    for (const OnTop& picture : Pictures(pictures)) {
        SCOPED_TRACE(picture.file);
        if (picture.screen == "GameOverScreen" && picture.popup.empty()) ++gameOvers;
        std::optional<DrawnLine> coins, counted, keys;
        for (const DrawnLine& line : DrawnLines(pictures / picture.file)) {
            if (line.object.find("/TopBar") == std::string::npos) continue;
            if (endsWith(line.object, "/CurrencyTexts/Coins")) coins = line;
            if (endsWith(line.object, "/DummyCoins")) counted = line;
            if (endsWith(line.object, "/CurrencyTexts/Keys")) keys = line;
        }
        if (!coins && !counted && !keys) continue;
        // The game over counts its coins in a label of its own over the coin box.
        EXPECT_TRUE(coins || counted);
        EXPECT_TRUE(keys) << "the key count shows";
        ++boxes;
        if (!coins) continue;
        EXPECT_EQ(coins->text.find("\\n"), std::string::npos) << "on one line: " << coins->text;
        const bool compact =
            !std::all_of(coins->text.begin(), coins->text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!compact) continue;
        if (compactWidth < 0) compactWidth = coins->width;
        EXPECT_EQ(coins->width, compactWidth) << coins->text;
    }
    EXPECT_GE(gameOvers, 3) << Output();
    EXPECT_GE(boxes, 10);
    EXPECT_GT(compactWidth, 0);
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
