#pragma once
#include "backend/hooks/DeviceQueries.h"
#include "backend/http/Hosts.h"
#include "backend/http/WebClient.h"
#include "backend/http/requests/IRequest.h"
#include "engine/loop/Debug.h"
#include "engine/web/WebRequest.h"
#include "support/FileTestSupport.h"
#include "support/NetworkClockTestSupport.h"
#include "support/ThreadTestSupport.h"

#include <memory>
#include <string>

// The device as the backend client sees it in tests: folders under one temporary
// folder of the test process (the web client keeps its cache folder for the
// process), a locale and an identifier the test may change.
class TestDevice : public IDeviceQueries {
public:
    static TempFolder& Folder() {
        static TempFolder folder;
        return folder;
    }
    std::string GetCachePath() override { return Folder() / "cache"; }
    std::string GetUserDataPath() override { return Folder() / "userdata"; }
    std::string GetLocale() override { return locale; }
    std::string GetBundleVersion() override { return bundleVersion; }
    std::string GetDeviceIdentifier() override { return deviceIdentifier; }

    std::string locale = "en-GB";
    std::string bundleVersion = "5.12.0";
    std::string deviceIdentifier = "device-1";
};

// A stepped engine with the test device installed, an empty response cache, no
// back-off on loopback and the default time-out cleared. Network time-outs run on
// the test's network clock, which Wait moves with a frame.
class WebClientTest : public ThreadedEngineTest {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        DeviceQueries::Install(&device);
        Tessal::Common::HTTP::WebClient::SetTimeout(0);
        Tessal::Common::HTTP::WebClient::ClearCache(Tessal::Common::HTTP::ClearCacheFlags::All, 0);
        Tessal::Common::HTTP::Internal::Hosts::DontBackOff("127.0.0.1");
        Tessal::Common::HTTP::Internal::Hosts::DontBackOff("localhost");
    }
    void TearDown() override {
        engine::WebRequests::CloseIdleConnections();
        DeviceQueries::Remove(DeviceQueries::instance());
        ThreadedEngineTest::TearDown();
    }

    // A frame of `seconds` in which as much real time passes.
    void Wait(double seconds) {
        network.Advance(seconds);
        Frame(seconds);
    }

    ScopedNetworkClock network;

    struct Completion {
        int calls = 0;
        bool isFromCache = false;
    };
    // Sends on the shared runner and steps frames until onComplete has run.
    Completion SendAsync(const std::shared_ptr<Tessal::Common::HTTP::IRequest>& request,
                         const Tessal::Common::HTTP::SendOptions& options = {}) {
        auto completion = std::make_shared<Completion>();
        Tessal::Common::HTTP::WebClient::SendRequestAsync(
            request,
            [completion](const std::shared_ptr<Tessal::Common::HTTP::IRequest>&, bool fromCache) {
                ++completion->calls;
                completion->isFromCache = fromCache;
            },
            options);
        EXPECT_TRUE(FramesUntil([&] { return completion->calls > 0; }));
        Frames(2); // a second call would show here
        return *completion;
    }

    TestDevice device;
    engine::ScopedLogCapture log;
};
