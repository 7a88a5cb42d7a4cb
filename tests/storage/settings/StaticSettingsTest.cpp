/*
 * Checks how the static settings fields get filled from named JSON texts, how often those texts
 * are read, and what broken or absent ones lead to. Apart from the test on the built-in resources,
 * the tests create a SettingsTexts, which resets the engine and serves texts from a map. The first
 * access to a settings field then starts the load, so texts have to be set before it. The engine's
 * state is static and shared by the tests, which is why it is reset both before and after use.
 */
#include "storage/settings/StaticSettings.h"
#include "storage/settings/SettingsEngine.h"
#include "storage/settings/SettingsHelper.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "foundation/logging/BuiltInLogSettings.h"
#include "foundation/logging/LogManager.h"
#include "storage/json/JsonExceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <mutex>
#include <thread>

// The foundation has minimal stand-ins of the same names in the global namespace.
namespace settings = VARNOK::Components::Settings;
using Settings = settings::StaticSettings;

namespace {

// Settings texts by resource name, counting how often each is read.
class SettingsTexts {
public:
    // The reset drops what an earlier test loaded, so the next access loads again through this
    // source. The callback captures this object, which therefore has to stay in place until the
    // destructor removes the callback.
    SettingsTexts() {
        settings::SettingsEngine::ResetForTests();
        settings::SettingsEngine::SetTextSourceForTests([this](const std::string& name) -> std::optional<std::string> {
            std::lock_guard lock(m_mutex);
            // Counted before the lookup, so a request for a name without a text counts as well.
            // The test without resources relies on this when it expects one read for each name.
            ++m_reads[name];
            auto found = m_texts.find(name);
            if (found == m_texts.end()) return std::nullopt;
            return found->second;
        });
    }
    ~SettingsTexts() {
        // The source goes first, before the maps it reads are destroyed. The reset then keeps the
        // loaded values from reaching later tests.
        settings::SettingsEngine::SetTextSourceForTests(nullptr);
        settings::SettingsEngine::ResetForTests();
    }
    void Set(const std::string& name, const std::string& text) {
        std::lock_guard lock(m_mutex);
        m_texts[name] = text;
    }
    int Reads(const std::string& name) {
        std::lock_guard lock(m_mutex);
        // Asking for a name never read inserts a zero count, which leaves TotalReads unchanged.
        return m_reads[name];
    }
    int TotalReads() {
        std::lock_guard lock(m_mutex);
        int total = 0;
        for (const auto& [name, count] : m_reads)
            total += count;
        return total;
    }

private:
    // Guards both maps, since the load can run on whichever test thread touches the settings
    // first.
    std::mutex m_mutex;
    std::map<std::string, std::string> m_texts;
    std::map<std::string, int> m_reads;
};

} // namespace

TEST(StaticSettings, WithoutResourcesEveryFieldHoldsItsDefaults) {
    SettingsTexts texts;
    // This access starts the load. ASSERT rather than EXPECT, because the next line dereferences
    // the result.
    ASSERT_NE(Settings::Log(), nullptr);
    EXPECT_FLOAT_EQ(Settings::Log()->MemoryBudget, 0.1f);
    ASSERT_NE(Settings::Runtime(), nullptr);
    EXPECT_FALSE(Settings::Runtime()->IsFinalBuild);
    EXPECT_EQ(Settings::BuildSizeMonitor()->Server, "");
    EXPECT_TRUE(Settings::ComponentsManager()->_componentZipPath.empty());
    EXPECT_FALSE(Settings::active());
    // A text that is not found is asked for once and not again, however many fields are read
    // afterwards.
    for (const char* name : {"VarnokSettings", "BuildSizeMonitor", "ComponentsManager", "LogSettings"})
        EXPECT_EQ(texts.Reads(name), 1) << name;
    // The log system sees the same record.
    EXPECT_EQ(::BuiltInLogSettings::Get(), Settings::Log());
}

TEST(StaticSettings, FieldsComeFromTheRootAndTheirOwnResources) {
    SettingsTexts texts;
    texts.Set("VarnokSettings", R"({"Runtime":{"IsFinalBuild":false}})");
    texts.Set("LogSettings", R"({"MemoryBudget":0.5,"LogsPathWin":"logs/{0}",
        "Categories":{"Json":{"categoryText":"Json","logLevel":3}}})");
    texts.Set("BuildSizeMonitor", R"({"ProjectId":"p","Server":""})");
    texts.Set("ComponentsManager", R"({"_componentZipPath":["a.zip","b.zip"]})");
    EXPECT_FLOAT_EQ(Settings::Log()->MemoryBudget, 0.5f);
    // The placeholder arrives as plain text; loading does not fill it in.
    EXPECT_EQ(Settings::Log()->LogsPathWin, "logs/{0}");
    EXPECT_EQ(Settings::Log()->GetLogLevel("Json"), 3);
    EXPECT_EQ(Settings::BuildSizeMonitor()->ProjectId, "p");
    EXPECT_EQ(Settings::ComponentsManager()->_componentZipPath, (std::vector<std::string>{"a.zip", "b.zip"}));
    // Repeated access gives the same object, not a fresh copy.
    EXPECT_EQ(Settings::Log(), Settings::Log());
}

// The final-build flag comes from the root text. It does not stop the debug settings from loading
// the first time, but it does keep a later reload from touching them.
TEST(StaticSettings, DebugSettingsLoadOnTheFirstLoadEvenInAFinalBuild) {
    SettingsTexts texts;
    texts.Set("VarnokSettings", R"({"Runtime":{"IsFinalBuild":true}})");
    texts.Set("BuildSizeMonitor", R"({"ProjectId":"first"})");
    EXPECT_TRUE(Settings::Runtime()->IsFinalBuild);
    // Held so that the object itself, and not just its content, can be compared after the reload.
    auto monitor = Settings::BuildSizeMonitor();
    EXPECT_EQ(monitor->ProjectId, "first");

    // A reload in a final build leaves the debug settings as they were.
    texts.Set("BuildSizeMonitor", R"({"ProjectId":"second"})");
    texts.Set("LogSettings", R"({"MemoryBudget":0.25})");
    // Rereads LogSettings, whose budget becomes 0.25, but skips BuildSizeMonitor: its count stays
    // at 1 and "second" is not picked up.
    settings::SettingsEngine::Reload();
    EXPECT_EQ(Settings::BuildSizeMonitor(), monitor);
    EXPECT_EQ(Settings::BuildSizeMonitor()->ProjectId, "first");
    EXPECT_FLOAT_EQ(Settings::Log()->MemoryBudget, 0.25f);
    EXPECT_EQ(texts.Reads("BuildSizeMonitor"), 1);

    auto fields = settings::SettingsHelper::GetAllSerializedFieldsStatic(storage::TypeOf<Settings>());
    std::vector<std::string> names;
    for (const auto* field : fields)
        names.emplace_back(field->name);
    // BuildSizeMonitor and ComponentsManager are left out of the list in a final build. The
    // comparison also fixes the order of the names.
    EXPECT_EQ(names, (std::vector<std::string>{"Log", "Runtime", "active"}));
}

TEST(StaticSettings, ARootWithoutRuntimeGivesItsDefaults) {
    SettingsTexts texts;
    texts.Set("VarnokSettings", R"({"other":1})");
    ASSERT_NE(Settings::Runtime(), nullptr);
    EXPECT_FALSE(Settings::Runtime()->IsFinalBuild);
    auto fields = settings::SettingsHelper::GetAllSerializedFieldsStatic(storage::TypeOf<Settings>());
    // All five fields are listed here, since the default for IsFinalBuild is false; the final
    // build above lists three.
    EXPECT_EQ(fields.size(), 5u);
}

TEST(StaticSettings, LoadsOnceWhateverCallsIt) {
    SettingsTexts texts;
    settings::SettingsEngine::Load();
    settings::SettingsEngine::Load();
    Settings::Log();
    Settings::Runtime();
    // One read for each of the four texts, although two explicit loads and two field accesses came
    // before.
    EXPECT_EQ(texts.TotalReads(), 4);
    EXPECT_NE(settings::SettingsEngine::GetSettingsProvider(), nullptr);
}

TEST(StaticSettings, ConcurrentFirstUseLoadsOnce) {
    SettingsTexts texts;
    texts.Set("LogSettings", R"({"MemoryBudget":0.75})");
    constexpr int kThreads = 6;
    // Holds each thread until all six have arrived, so that their first accesses overlap as
    // closely as possible.
    std::latch start(kThreads);
    std::vector<std::shared_ptr<LogSettings>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // only its own element of seen, so no lock is needed, and the joins come before the
        // elements are read.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = Settings::Log();
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const auto& log : seen) {
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log, seen[0]);
        EXPECT_FLOAT_EQ(log->MemoryBudget, 0.75f);
    }
    EXPECT_EQ(texts.Reads("LogSettings"), 1);
    EXPECT_EQ(texts.TotalReads(), 4);
}

TEST(StaticSettings, BrokenTextsGiveDefaults) {
    struct Case {
        const char* text;
        // The first three texts fall back to the defaults without an error in the log; only the
        // number with an unfinished exponent logs one.
        bool logsError;
    };
    const Case cases[] = {
        {"{\"MemoryBudget\":", false}, {"not json", false}, {"[1,2]", false}, {"{\"MemoryBudget\":1e}", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new instance for each case resets the engine; without it only the first text would be
        // loaded.
        SettingsTexts texts;
        texts.Set("LogSettings", c.text);
        // Starts before the first access, because the load and its messages happen there.
        engine::ScopedLogCapture log;
        EXPECT_FLOAT_EQ(Settings::Log()->MemoryBudget, 0.1f);
        EXPECT_EQ(log->Count(engine::LogType::Error) > 0, c.logsError);
    }
}

// The text is valid JSON, but a string stands where a number belongs. Unlike the broken texts
// above, this throws out of the access that started the load.
TEST(StaticSettings, AMappingErrorReachesTheFirstReaderOnly) {
    SettingsTexts texts;
    texts.Set("LogSettings", R"({"MemoryBudget":"plenty"})");
    EXPECT_THROW(Settings::Log(), VARNOK::Components::Json::FormatException);
    // Not tried again; the fields keep their defaults.
    ASSERT_NE(Settings::Log(), nullptr);
    EXPECT_FLOAT_EQ(Settings::Log()->MemoryBudget, 0.1f);
    // Still one read after the failure: the failed load counts as done.
    EXPECT_EQ(texts.Reads("LogSettings"), 1);
}

TEST(StaticSettings, SaveOnlyWarns) {
    SettingsTexts texts;
    // Loads the settings before the capture starts, so the log holds only what the calls below
    // write, and keeps the pointer to show that they replace nothing.
    auto before = Settings::Log();
    engine::ScopedLogCapture log;
    settings::SettingsEngine::Save();
    settings::SettingsEngine::Save();
    settings::SettingsEngine::Backup();
    settings::SettingsEngine::Restore();
    // One warning for each Save; Backup and Restore add none.
    EXPECT_EQ(log->Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "SettingsEngine.Save() is available only #if ENGINE_EDITOR."));
    EXPECT_EQ(Settings::Log(), before);
}

TEST(StaticSettings, TheLogManagerSavesItsChangesThroughTheEngine) {
    SettingsTexts texts;
    Settings::Log();
    engine::ScopedLogCapture log;
    LogManager::Instance().OnLogSettingsChanged();
    EXPECT_EQ(log->Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "SettingsEngine.Save() is available only #if ENGINE_EDITOR."));
}

TEST(StaticSettings, ReadsTheBuiltInResources) {
    // The shipped resources hold the code defaults and no host names.
    std::string previousRoot = engine::Resources::Root();
    // No SettingsTexts here: after the reset the engine reads the real resource files under this
    // root.
    engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
    settings::SettingsEngine::ResetForTests();
    // Checked first because a missing file would also give the defaults, and the checks on values
    // below would then pass without any file.
    for (const char* name : {"VarnokSettings", "BuildSizeMonitor", "ComponentsManager", "LogSettings"})
        EXPECT_TRUE(settings::SettingsEngine::ReadFileText(name).has_value()) << name;
    EXPECT_FALSE(settings::SettingsEngine::ReadFileText("NoSuchSettings").has_value());
    {
        engine::ScopedLogCapture log;
        EXPECT_FLOAT_EQ(Settings::Log()->MemoryBudget, 0.1f);
        EXPECT_EQ(Settings::BuildSizeMonitor()->Server, "");
        EXPECT_FALSE(Settings::Runtime()->IsFinalBuild);
        EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    }
    // The old root is put back before the reset, so a later load neither reads from this folder
    // nor sees these values.
    engine::Resources::SetRoot(previousRoot);
    settings::SettingsEngine::ResetForTests();
}

TEST(StaticSettings, ARootMemberThatIsNoObjectReadsAsTheEmptyObject) {
    // Root members are read as records: a plain value gives the type's defaults.
    SettingsTexts texts;
    texts.Set("VarnokSettings", R"({"active":true,"Runtime":true})");
    // The text says true, yet the field stays false, the same default as without any resources.
    EXPECT_FALSE(Settings::active());
    ASSERT_NE(Settings::Runtime(), nullptr);
    EXPECT_FALSE(Settings::Runtime()->IsFinalBuild);
}
