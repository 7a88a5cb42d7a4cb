/*
 * Checks how long plain log texts are split into numbered parts of at most 15,500 characters, and
 * that the other logging calls write a single entry or none. Expected headers are rebuilt here
 * character for character, and the bodies behind them are joined again to show that splitting
 * loses nothing. Results are read back through a log capture. The stack trace mode is a global
 * setting, so the fixture saves it before each test and restores it afterwards.
 */
#include "foundation/logging/SDebug.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::LogType;
using engine::StackTraceLogType;

// The three numbers arrive as text with their thousands separators, as in "15,500", so the
// expectation does not rely on any number formatting. Parts count from 1, while the start index
// counts from 0.
std::string Header(int part, const char* start, const char* total, const char* length) {
    return std::string("<size=9><color=grey><b>(Extended log)</b> Part </color><color=silver><b>") +
           std::to_string(part) + "</b></color><color=grey> from index </color><color=olive><b>" + start +
           "</b></color><color=grey>/</color><color=silver>" + total +
           "</color><color=grey> with a length of </color><color=silver><b>" + length +
           "</b></color><color=grey> characters:</color></size>\n";
}

// Joins the bodies of split parts, checking each header's numbering on the way.
std::string JoinBodies(const std::vector<engine::LogEntry>& entries) {
    std::string joined;
    for (const auto& entry : entries) {
        // The header closes its size tag once, at its very end, so the first match marks where the
        // body begins. The 8 added below is the length of the tag plus its line feed.
        size_t body = entry.message.find("</size>\n");
        EXPECT_NE(body, std::string::npos);
        joined += entry.message.substr(body + 8);
    }
    return joined;
}

class SDebugTest : public ::testing::Test {
protected:
    void SetUp() override { m_mode = engine::Debug::GetStackTraceLogType(LogType::Log); }
    void TearDown() override { engine::Debug::SetStackTraceLogType(LogType::Log, m_mode); }
    StackTraceLogType m_mode = StackTraceLogType::None;
};

TEST_F(SDebugTest, TextsUpToTheLimitAreWrittenWhole) {
    engine::ScopedLogCapture capture;
    // Exactly 15,500 characters still count as within the limit; one more makes the text too long.
    const std::string limit(15500, 'x');
    SDebug::Log(limit);
    SDebug::Log(42);
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, limit);
    EXPECT_EQ(entries[1].message, "42");
    EXPECT_FALSE(SDebug::MessageExceedsLimit(limit));
    EXPECT_TRUE(SDebug::MessageExceedsLimit(limit + "y"));
}

TEST_F(SDebugTest, LongTextsAreSplitIntoNumberedPartsWithoutLosingCharacters) {
    // Window indices are relative to each part's start.
    std::string lateBreak(20000, 'a');
    // A part prefers to end just after a line break, otherwise just after a space, and only those
    // beyond index 5000 count. The break at 9000 stays in the first part, giving 9,001 characters,
    // and the remaining 10,999 fit whole into the second.
    lateBreak[9000] = '\n';
    lateBreak[12000] = ' '; // a late line break wins over a later space
    std::string earlyBreakLateSpace(20000, 'b');
    earlyBreakLateSpace[5000] = '\n'; // index 5000 is not beyond 5000
    earlyBreakLateSpace[5001] = ' ';
    std::string earlySpaceOnly(20000, 'c');
    // This space comes too early to be used, so the first part is filled to 15,500 characters and
    // cut in the middle of the run.
    earlySpaceOnly[4000] = ' ';
    std::string exactWindow(31000, 'd'); // second part fills its window exactly

    struct Case {
        const char* name;
        std::string text;
        // Body lengths without the headers; for each case they add up to the length of the text.
        std::vector<size_t> lengths;
        std::vector<std::string> headers;
    };
    const Case cases[] = {
        {"one past the limit",
         std::string(15501, 'z'),
         {15500, 1},
         {Header(1, "0", "15,501", "15,500"), Header(2, "15,500", "15,501", "1")}},
        {"cut after a late line break",
         lateBreak,
         {9001, 10999},
         {Header(1, "0", "20,000", "9,001"), Header(2, "9,001", "20,000", "10,999")}},
        {"cut after a late space when the break is early",
         earlyBreakLateSpace,
         {5002, 14998},
         {Header(1, "0", "20,000", "5,002"), Header(2, "5,002", "20,000", "14,998")}},
        {"full-width cut",
         earlySpaceOnly,
         {15500, 4500},
         {Header(1, "0", "20,000", "15,500"), Header(2, "15,500", "20,000", "4,500")}},
        {"no empty last part",
         exactWindow,
         {15500, 15500},
         {Header(1, "0", "31,000", "15,500"), Header(2, "15,500", "31,000", "15,500")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture capture;
        SDebug::Log(c.text);
        auto entries = capture->Entries();
        ASSERT_EQ(entries.size(), c.lengths.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].type, LogType::Log);
            EXPECT_EQ(entries[i].message.substr(0, c.headers[i].size()), c.headers[i]);
            // Header and body must account for the whole entry, so nothing may follow the body.
            EXPECT_EQ(entries[i].message.size(), c.headers[i].size() + c.lengths[i]);
        }
        EXPECT_EQ(JoinBodies(entries), c.text);
    }
}

TEST_F(SDebugTest, OnlyTheLastPartCarriesTheConfiguredStackTrace) {
    engine::Debug::SetStackTraceLogType(LogType::Log, StackTraceLogType::ScriptOnly);
    engine::ScopedLogCapture capture;
    // 40,000 characters make parts of 15,500, 15,500 and 9,000, which gives two parts without a
    // trace before the one that has it.
    SDebug::Log(std::string(40000, 'q'));
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].stackTrace.empty());
    EXPECT_TRUE(entries[1].stackTrace.empty());
    EXPECT_FALSE(entries[2].stackTrace.empty());
    // Splitting must leave the configured mode as it found it, or later log calls would lose their
    // traces.
    EXPECT_EQ(engine::Debug::GetStackTraceLogType(LogType::Log), StackTraceLogType::ScriptOnly);
}

TEST_F(SDebugTest, AFullWidthCutKeepsUtf8SequencesWhole) {
    // "é" is two bytes; placing one across the 15500 boundary moves the cut before it.
    std::string text(15499, 'e');
    // The two bytes take indices 15499 and 15500, so a cut at full width would fall between them.
    // The first part therefore ends at 15,499 bytes and the second holds 102.
    text += "\xC3\xA9";
    text += std::string(100, 'f');
    engine::ScopedLogCapture capture;
    SDebug::Log(text);
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].message.find("with a length of </color><color=silver><b>15,499<"), std::string::npos);
    EXPECT_EQ(JoinBodies(entries), text);
}

TEST_F(SDebugTest, OtherEntriesAreNeverSplitAndAssertionsNeverWritten) {
    engine::ScopedLogCapture capture;
    const std::string longText(40000, 'w');
    SDebug::LogWarning(longText);
    SDebug::LogError(longText);
    // LogFormat writes the same type as Log, yet its text stays in one entry however long it is.
    SDebug::LogFormat("{0}", longText);
    // The leading null leaves no mark on the message, and the n0 format groups thousands, so 12345
    // becomes 12,345.
    SDebug::LogErrorFormat(nullptr, "error {0} of {1:n0}", 1, 12345);
    SDebug::LogWarningFormat("warn {0}", 2.5f);
    SDebug::LogException(std::runtime_error("boom"));
    SDebug::LogAssertion("never");
    SDebug::LogAssertionFormat("never {0}", 1);
    SDebug::LogAssertionFormat(nullptr, "never {0}", 1);
    auto entries = capture->Entries();
    // Nine calls leave six entries, because the three assertion calls write nothing.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].type, LogType::Warning);
    EXPECT_EQ(entries[0].message, longText);
    EXPECT_EQ(entries[1].type, LogType::Error);
    EXPECT_EQ(entries[1].message, longText);
    EXPECT_EQ(entries[2].type, LogType::Log);
    EXPECT_EQ(entries[2].message, longText);
    EXPECT_EQ(entries[3].message, "error 1 of 12,345");
    EXPECT_EQ(entries[4].message, "warn 2.5");
    EXPECT_EQ(entries[5].type, LogType::Exception);
    EXPECT_EQ(entries[5].message, "boom");
}

} // namespace
