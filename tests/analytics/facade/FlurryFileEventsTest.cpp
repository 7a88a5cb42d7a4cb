/*
 * Checks that a failed save in FileUtil is both thrown as IOException and reported as one
 * analytics event. Each case saves into a folder that does not exist, while a Recorder installed
 * as the facade collects what it is told. FlurryFileEvents joins the two sides: a failure on the
 * main thread is reported within the call, and one on a worker is held until the next Frame().
 * After FlurryFileEvents::Remove() the same failures reach no recorder.
 */
#include "analytics/facade/FlurryFileEvents.h"

#include "analytics/facade/Flurry.h"
#include "storage/Exceptions.h"
#include "storage/files/FileUtil.h"
#include "support/FileTestSupport.h"
#include "support/ThreadTestSupport.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::IOException;

// The facade's events as "name|key", each with whether it came on the test's thread
// and whether it carried the error's text.
class Recorder final : public IFlurry {
public:
    // A correct event becomes for example "FileUtil Save Exception|settings". An empty value or a
    // foreign thread adds a marker to the line, so one comparison with the expected strings also
    // checks those two conditions.
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        std::lock_guard lock(mutex);
        std::string line(eventName);
        for (const auto& [key, value] : parameters) {
            line += "|" + key;
            if (value.empty()) line += "|no error text";
        }
        if (std::this_thread::get_id() != mainThread) line += "|off the main thread";
        events.push_back(line);
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }

private:
    std::mutex mutex;
    std::vector<std::string> events;
    // Taken when the Recorder is built, so it must be constructed on the test's own thread and not
    // inside a worker.
    std::thread::id mainThread = std::this_thread::get_id();
};

const std::vector<uint8_t> kBytes{1, 2, 3};

struct Case {
    const char* what;
    std::function<void(const std::string& path)> save;
    std::vector<std::string> expected;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Save", [](const std::string& path) { FileUtil::Save(path, kBytes); }, {"FileUtil Save Exception|settings"}},
        {"SafeSave",
         [](const std::string& path) { FileUtil::SafeSave(path, kBytes); },
         {"FileUtil SafeSave Exception|File Write : settings_new"}},
    };
    return cases;
}

class FlurryFileEventsTest : public ThreadedEngineTest {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        Flurry::Install(&recorder);
        events.Install();
    }
    void TearDown() override {
        events.Remove();
        Flurry::Remove(&recorder);
        ThreadedEngineTest::TearDown();
    }
    // The save with its one target in a folder that does not exist.
    void FailedSave(const Case& c) { EXPECT_THROW(c.save(folder / "missing/settings"), IOException) << c.what; }

    TempFolder folder{"fileevents"};
    Recorder recorder;
    FlurryFileEvents events;
};

TEST_F(FlurryFileEventsTest, AFailedWriteOnTheMainThreadGoesOutAtOnce) {
    for (const Case& c : Cases()) {
        // A new recorder for each case keeps the expected list down to that case's one event. The
        // fixture's recorder is installed again before this one goes out of scope, because the
        // facade was given its address.
        Recorder fresh;
        Flurry::Install(&fresh);
        FailedSave(c);
        EXPECT_EQ(fresh.Events(), c.expected) << c.what;
        Flurry::Install(&recorder);
    }
}

TEST_F(FlurryFileEventsTest, AWorkersFailedWriteGoesOutOnTheMainThreadAtTheNextFrame) {
    for (const Case& c : Cases()) {
        Recorder fresh;
        Flurry::Install(&fresh);
        std::thread worker([&] { FailedSave(c); });
        // Joining first means the failure has already happened, so the empty list below shows a
        // deferred event and not a worker that was still running.
        worker.join();
        EXPECT_TRUE(fresh.Events().empty()) << c.what << ": the facade is not the worker's to call";
        Frame();
        EXPECT_EQ(fresh.Events(), c.expected) << c.what;
        // The second frame would repeat the event if the first had not taken it out of the waiting
        // list.
        Frame();
        EXPECT_EQ(fresh.Events(), c.expected) << c.what << ": once";
        Flurry::Install(&recorder);
    }
}

TEST_F(FlurryFileEventsTest, OnceRemovedFailedWritesOnlyLog) {
    events.Remove();
    for (const Case& c : Cases()) {
        FailedSave(c);
        std::thread worker([&] { FailedSave(c); });
        worker.join();
        Frames(2);
    }
    EXPECT_TRUE(recorder.Events().empty());
}

} // namespace
