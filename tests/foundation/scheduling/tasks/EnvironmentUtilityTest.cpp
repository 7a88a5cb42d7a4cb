#include "foundation/scheduling/tasks/EnvironmentUtility.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using VARNOK::Components::Utilities::EnvironmentUtility;

TEST(EnvironmentUtilityTest, OnlyTheMainThreadIsTheMainThread) {
    EXPECT_TRUE(EnvironmentUtility::IsMainThread());
    bool onWorker = true;
    std::thread worker([&] { onWorker = EnvironmentUtility::IsMainThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);

    // An app whose frame loop runs elsewhere records that thread instead.
    const std::thread::id original = EnvironmentUtility::MainThreadId();
    bool recordedThere = false;
    std::thread loop([&] {
        EnvironmentUtility::RecordMainThread();
        recordedThere = EnvironmentUtility::IsMainThread();
    });
    loop.join();
    EXPECT_TRUE(recordedThere);
    EXPECT_FALSE(EnvironmentUtility::IsMainThread());
    EnvironmentUtility::RecordMainThread();
    EXPECT_EQ(EnvironmentUtility::MainThreadId(), original);
}

TEST(EnvironmentUtilityTest, EnvironmentVariablesAreSetReadAndRemoved) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::optional<std::string> read;
        bool has;
    };
    const Case cases[] = {
        {"RUNNER_TEST_VAR", "x", "x", true},          {"RUNNER_TEST_VAR", "two words", "two words", true},
        {"RUNNER_TEST_VAR", "", std::nullopt, false}, // an empty value removes it
        {"RUNNER_TEST_VAR", "back", "back", true},    {"RUNNER_TEST_VAR", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("<none>"));
        EnvironmentUtility::SetEnvironmentVariable(c.name, c.value);
        EXPECT_EQ(EnvironmentUtility::GetEnvironmentVariable(c.name), c.read);
        EXPECT_EQ(EnvironmentUtility::HasEnvironmentVariable(c.name), c.has);
    }
}

TEST(EnvironmentUtilityTest, BadVariableNamesAreRefused) {
    for (const char* name : {"", "A=B"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EnvironmentUtility::GetEnvironmentVariable(name), std::nullopt);
        EXPECT_FALSE(EnvironmentUtility::HasEnvironmentVariable(name));
        EXPECT_THROW(EnvironmentUtility::SetEnvironmentVariable(name, "v"), std::invalid_argument);
    }
    EXPECT_THROW(EnvironmentUtility::SetEnvironmentVariable("RUNNER_TEST_VAR", std::string_view("a\0b", 3)),
                 std::invalid_argument);
}

TEST(EnvironmentUtilityTest, BuildVariablesComeFromTheEnvironment) {
    struct Case {
        const char* variable;
        std::optional<std::string> (*read)();
    };
    const Case cases[] = {
        {"BUILD_NUMBER", &EnvironmentUtility::BuildNumber},
        {"WORKSPACE", &EnvironmentUtility::Workspace},
        {"GIT_COMMIT", &EnvironmentUtility::GitCommit},
        {"GIT_BRANCH", &EnvironmentUtility::GitBranch},
        {"PATH", &EnvironmentUtility::Path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        const std::optional<std::string> saved = EnvironmentUtility::GetEnvironmentVariable(c.variable);
        EnvironmentUtility::SetEnvironmentVariable(c.variable, std::nullopt);
        EXPECT_EQ(c.read(), std::nullopt);
        EnvironmentUtility::SetEnvironmentVariable(c.variable, "value of " + std::string(c.variable));
        EXPECT_EQ(c.read(), "value of " + std::string(c.variable));
        EnvironmentUtility::SetEnvironmentVariable(c.variable, saved);
    }
}

TEST(EnvironmentUtilityTest, TheTestProcessIsNoBatchModeRun) {
    EXPECT_FALSE(EnvironmentUtility::IsBatchMode());
    EXPECT_FALSE(EnvironmentUtility::IsRunningUnitTests()) << "nothing sets the flag";
}

} // namespace
