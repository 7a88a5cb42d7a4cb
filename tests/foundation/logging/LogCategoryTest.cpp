#include "engine/loop/Debug.h"
#include "foundation/logging/BuiltInLogSettings.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogEntry.h"
#include "foundation/logging/LogPlatformDummy.h"
#include "foundation/logging/LogPlatformEngineLean.h"
#include "foundation/logging/Sample.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using engine::LogType;
using engine::StackTraceLogType;

// Puts the engine-writing platform in place and a known level on one category.
class LogCategoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Default();
        LogCategory::SetLogEngine(std::make_shared<LogPlatformEngineLean>());
        m_mode = engine::Debug::GetStackTraceLogType(LogType::Log);
        engine::Debug::SetStackTraceLogType(LogType::Log, StackTraceLogType::ScriptOnly);
        m_json = &Log::Json();
        m_savedLevel = m_json->Level;
        m_savedHide = m_json->HideStackLevel;
    }
    void TearDown() override {
        m_json->Level = m_savedLevel;
        m_json->HideStackLevel = m_savedHide;
        engine::Debug::SetStackTraceLogType(LogType::Log, m_mode);
    }

    LogCategory* m_json = nullptr;
    int32_t m_savedLevel = 0;
    int32_t m_savedHide = 0;
    StackTraceLogType m_mode = StackTraceLogType::None;
};

TEST_F(LogCategoryTest, LevelAndHideStackLevelDecideWhatIsWrittenAndWithWhichTrace) {
    struct Case {
        int32_t level;
        int32_t hide;
        int32_t messageLevel;
        bool written;
        bool withStack;
    };
    const Case cases[] = {
        {0, 0, 1, false, false},                         // informational level 1 on a level-0 category
        {0, 0, 0, true, true},   {2, 1, 2, true, false}, // the most verbose written level hides its trace
        {2, 1, 1, true, true},   {2, 1, 3, false, false}, {3, 0, 3, true, true}, {3, 3, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " hide " << c.hide << " message " << c.messageLevel);
        m_json->Level = c.level;
        m_json->HideStackLevel = c.hide;
        engine::Debug::SetStackTraceLogType(LogType::Log, StackTraceLogType::ScriptOnly);
        engine::ScopedLogCapture capture;
        m_json->LogFormat(c.messageLevel, "value {0}", 7);
        auto entries = capture->Entries();
        ASSERT_EQ(entries.size(), c.written ? 1u : 0u);
        if (!c.written) continue;
        EXPECT_EQ(entries[0].type, LogType::Log);
        EXPECT_EQ(entries[0].message, "Json - value 7");
        EXPECT_EQ(!entries[0].stackTrace.empty(), c.withStack);
        // After a hidden write the ordinary-message mode is script-only again.
        EXPECT_EQ(engine::Debug::GetStackTraceLogType(LogType::Log), StackTraceLogType::ScriptOnly);
    }
}

TEST_F(LogCategoryTest, ErrorsWithoutLevelUseLevelZero) {
    m_json->Level = 0;
    engine::ScopedLogCapture capture;
    m_json->LogErrorFormat("Unsupported data type in Settings: {0}", "Vector9");
    m_json->LogErrorFormat(1, "dropped {0}", 1);
    m_json->LogException(std::runtime_error("broken"));
    m_json->LogException(1, std::runtime_error("dropped"));
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[0].message, "Json - Unsupported data type in Settings: Vector9");
    EXPECT_EQ(entries[1].type, LogType::Exception);
    EXPECT_EQ(entries[1].message, "broken"); // exceptions carry no prefix
}

enum class Verbosity { Quiet = 0, Chatty = 5 };

TEST_F(LogCategoryTest, MessagesWithoutIntegerLevelOrThroughTheInterfaceWriteNothing) {
    m_json->Level = 10;
    engine::Object* noContext = nullptr;
    const std::vector<std::string> args{"a"};
    IWriteLog& writer = *m_json;
    engine::ScopedLogCapture capture;
    m_json->LogFormat("no level {0}", 1);
    m_json->LogFormat(Verbosity::Chatty, "enum level {0}", 1);
    m_json->LogFormat(noContext, "context, no level");
    m_json->LogWarningFormat("no level");
    m_json->LogWarningFormat(Verbosity::Quiet, "enum level");
    writer.LogFormat(1, "interface {0}", args);
    writer.LogWarningFormat(1, "interface {0}", args);
    writer.LogFormat(noContext, 1, "interface {0}", args);
    writer.LogLongString(1, "interface long string");
    EXPECT_TRUE(capture->Entries().empty());

    // Errors and exceptions do go through the interface, and enumeration levels count as numbers.
    writer.LogErrorFormat(1, "interface error {0}", args);
    writer.LogException(std::runtime_error("interface exception"));
    m_json->LogErrorFormat(Verbosity::Chatty, "enum error");
    m_json->LogLongString(Verbosity::Chatty, "enum long string");
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].message, "Json - interface error a");
    EXPECT_EQ(entries[1].message, "interface exception");
    EXPECT_EQ(entries[2].message, "Json - enum error");
    EXPECT_EQ(entries[3].message, "enum long string");
}

TEST_F(LogCategoryTest, EveryFormKindReachesTheEngineAsItsEntryType) {
    m_json->Level = 1;
    engine::ScopedLogCapture capture;
    m_json->LogFormat(1, "m {0} {1} {2}", 1, 2.5, "x");
    m_json->LogWarningFormat(1, "w {0:n0}", 1234567);
    m_json->LogErrorFormat(1, "e {0:0.00} {1}", 3.14159, true);
    m_json->LogFormat(nullptr, 1, "c {0}", std::string("ctx"));
    m_json->LogFormat(1, "array {0} {1}", std::vector<std::string>{"p", "q"});
    m_json->LogErrorFormat(1, "four {0}{1}{2}{3}", 1, 2, 3, 4);
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].message, "Json - m 1 2.5 x");
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_EQ(entries[1].message, "Json - w 1,234,567");
    EXPECT_EQ(entries[2].type, LogType::Error);
    EXPECT_EQ(entries[2].message, "Json - e 3.14 True");
    EXPECT_EQ(entries[3].message, "Json - c ctx");
    EXPECT_EQ(entries[4].message, "Json - array p q");
    EXPECT_EQ(entries[5].message, "Json - four 1234");
}

TEST_F(LogCategoryTest, LongStringsAreCutAtLineFeedsWithinEach768Characters) {
    m_json->Level = 1;
    std::string twoParts(2000, 'a');
    twoParts[700] = '\n';
    std::string threeParts(1700, 'b');
    threeParts[100] = '\n';
    threeParts[800] = '\n'; // last line feed within 0..768 is at 100, then 800 within 101..869
    std::string noBreak(1000, 'c');
    struct Case {
        std::string text;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {std::string(768, 'x'), {std::string(768, 'x')}},
        {twoParts, {twoParts.substr(0, 700), twoParts.substr(701)}},
        {threeParts, {threeParts.substr(0, 100), threeParts.substr(101, 699), threeParts.substr(801)}},
        {noBreak, {noBreak}},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture capture;
        m_json->LogLongString(1, c.text);
        auto entries = capture->Entries();
        ASSERT_EQ(entries.size(), c.messages.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].type, LogType::Log);
            EXPECT_EQ(entries[i].message, c.messages[i]) << "message " << i;
        }
    }
}

TEST_F(LogCategoryTest, CategoriesHaveTheirTextsAndPrefixes) {
    struct Case {
        LogCategory& category;
        const char* text;
        const char* className;
        std::vector<std::string_view> prefixes;
    };
    const Case cases[] = {
        {Log::Analytics(), "Analytics", "AnalyticsLogCategory", {"VARNOK.Components.Analytics."}},
        {Log::BuildSizeMonitor(),
         "BuildSizeMonitor",
         "BuildSizeMonitorLogCategory",
         {"VARNOK.Components.BuildSizeMonitor."}},
        {Log::ComponentsManager(),
         "ComponentsManager",
         "ComponentsManagerLogCategory",
         {"VARNOK.Components.ComponentsManager."}},
        {Log::Compression(), "Compression", "CompressionLogCategory", {"VARNOK.Components.Compression."}},
        {Log::Crypt(), "Crypt", "CryptLogCategory", {"VARNOK.Components.Crypt."}},
        {Log::EditorExtensions(),
         "EditorExtensions",
         "EditorExtensionsLogCategory",
         {"VARNOK.Components.EditorExtensions."}},
        {Log::Json(), "Json", "JsonLogCategory", {"VARNOK.Components.Json."}},
        {Log::Default(), "Default", "LogDefault", {}},
        {Log::LogSystem(), "Log", "LogSystemLogCategory", {"LogManager:"}},
        {Log::Native(), "Native", "NativeLogCategory", {}},
        {Log::Settings(), "Settings", "SettingsLogCategory", {"VARNOK.Components.Settings."}},
        {Log::Singletons(), "Singletons", "SingletonsLogCategory", {}},
        {Log::Stowage(), "Pool", "StowageLogCategory", {}},
        {Log::Utilities(), "Utilities", "UtilitiesCategory", {"VarnokRandom:", "VARNOK.Components.Utilities."}},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.category.CategoryId, id++);
        EXPECT_EQ(c.category.CategoryText, c.text);
        EXPECT_EQ(c.category.ClassName(), c.className);
        auto prefixes = c.category.GetCallstackPrefixes();
        EXPECT_EQ(std::vector<std::string_view>(prefixes.begin(), prefixes.end()), c.prefixes) << c.text;
    }
    EXPECT_EQ(LogManager::Instance().GetCategoriesCount(), 14);
    EXPECT_EQ(LogManager::Instance().GetCategoryText(12), "Pool");
}

// Formats at once, so that concurrent writers show whose arguments arrived.
class RecordingPlatform : public ILogPlatform {
public:
    void LogFormat(LogCategory&, int32_t, const engine::Object*, std::string_view, LogArgs) override {}
    void LogWarningFormat(LogCategory&, int32_t, const engine::Object*, std::string_view, LogArgs) override {}
    void LogErrorFormat(LogCategory& c, int32_t l, const engine::Object*, std::string_view f, LogArgs a) override {
        LogErrorFormat(c, l, f, a);
    }
    void LogFormat(LogCategory&, int32_t, std::string_view, LogArgs) override {}
    void LogWarningFormat(LogCategory&, int32_t, std::string_view, LogArgs) override {}
    void LogErrorFormat(LogCategory&, int32_t, std::string_view format, LogArgs args) override {
        std::string text;
        Tessal::Common::Extensions::AppendCompositeText(text, format, args);
        std::lock_guard lock(mutex);
        lines.push_back(std::move(text));
    }
    void LogException(LogCategory&, int32_t, const std::exception&) override {}
    void LogLongString(LogCategory&, int32_t, std::string_view) override {}

    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(LogCategoryTest, ConcurrentWritersEachFormatTheirOwnArguments) {
    auto platform = std::make_shared<RecordingPlatform>();
    LogCategory::SetLogEngine(platform);
    constexpr int kWrites = 2000;
    auto writer = [&](int thread) {
        for (int i = 0; i < kWrites; ++i)
            Log::Utilities().LogErrorFormat("{0}:{1}:{2}", thread, i, thread * 100000 + i);
    };
    std::thread a(writer, 1);
    std::thread b(writer, 2);
    a.join();
    b.join();
    LogCategory::SetLogEngine(std::make_shared<LogPlatformEngineLean>());
    ASSERT_EQ(platform->lines.size(), 2u * kWrites);
    for (const std::string& line : platform->lines) {
        int thread = 0, i = 0, combined = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d:%d:%d", &thread, &i, &combined), 3) << line;
        EXPECT_EQ(combined, thread * 100000 + i) << line;
    }
}

TEST_F(LogCategoryTest, TheDummyPlatformWritesNothing) {
    LogCategory::SetLogEngine(std::make_shared<LogPlatformDummy>());
    m_json->Level = 5;
    engine::ScopedLogCapture capture;
    m_json->LogFormat(1, "a");
    m_json->LogErrorFormat("b");
    m_json->LogException(std::runtime_error("c"));
    m_json->LogLongString(1, "d");
    LogCategory::SetLogEngine(std::make_shared<LogPlatformEngineLean>());
    EXPECT_TRUE(capture->Entries().empty());
}

TEST(LogEntry, MemoryUsageCountsTextsUnlessDuplicate) {
    LogEntry entry;
    entry.Condition = "abc";
    entry.Stacktrace = "de";
    const float base = static_cast<float>(3 * sizeof(void*) + 30);
    EXPECT_FLOAT_EQ(entry.GetMemoryUsage(), base + 10.0f);
    LogEntry copy = entry.CreateCopy();
    copy.WasDuplicate = true;
    EXPECT_FLOAT_EQ(copy.GetMemoryUsage(), base);
    EXPECT_EQ(copy.Condition, "abc");
    EXPECT_EQ(Sample::MemSize(), 13);
}

} // namespace
