/*
 * Runs the headless game for two frames per case and looks in its output for the chosen language,
 * the device locale and, in some cases, a translated text. Locale variables belong to the whole
 * process, so the fixture clears them before a test and restores them afterwards; in between, a
 * test sets LANG itself.
 */
#include "storage/save/HeadlessApp.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The headless game chooses its language from the simulated device's locale, which
// is the desktop's or the one --language gives, and its summary says which.
class HeadlessLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Values are saved by position, so this list and the one in TearDown must hold the same
        // names in the same order.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable becomes nullopt, so TearDown can tell it from one set to an empty
            // string.
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                ::setenv(names[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
    }
    headless::Result Run(std::vector<std::string> extra) const {
        std::vector<std::string> args{"--frames", "2", "--quiet", "--data", data.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return headless::Run(args);
    }

    TempFolder data;

private:
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(HeadlessLanguageTest, TheLanguageFollowsTheDeviceLocaleOrTheLanguageOption) {
    struct Case {
        const char* environment; // LANG, or none
        std::vector<std::string> options;
        const char* summary;
    };
    const Case cases[] = {
        {nullptr, {}, "language en (device locale en-US) \"Tap to play\""},
        {"C.UTF-8", {}, "language en (device locale en-US)"},
        {"de_DE.UTF-8", {}, "language de (device locale de-DE) \"Zum Spielen tippen\""},
        {"de_DE.UTF-8", {"--language", "pt_BR"}, "language pt-BR (device locale pt-BR) \"Toque para jogar\""},
        {nullptr, {"--language", "pt-PT"}, "language pt-BR (device locale pt-PT)"},
        {nullptr, {"--language", "fr"}, "language en (device locale fr)"},
    };
    for (const Case& c : cases) {
        // Unsetting matters as much as setting: the pt-PT case would otherwise run with the
        // de_DE.UTF-8 left by the case before it.
        if (c.environment)
            ::setenv("LANG", c.environment, 1);
        else
            ::unsetenv("LANG");
        headless::Result result = Run(c.options);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.summary), std::string::npos) << c.summary << "\n" << result.output;
    }
}

TEST_F(HeadlessLanguageTest, AnUnknownLanguageIsRefused) {
    // Compare "fr" above, which is accepted with exit code 0 and shown in English.
    headless::Result result = Run({"--language", "xx-YY"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output.find("frames"), std::string::npos);
}

} // namespace
