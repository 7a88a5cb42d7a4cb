/*
 * Drives a login of the social manager step by step: a fake Java class records what is asked of
 * the network, and the test answers from that record when it chooses. RegisterJava supplies the
 * fake, while SendState and Answer feed states and results back into the live FacebookSession.
 * Frames run between the steps so that the manager can put its next request before Last looks for
 * it. LogIn chains these steps into one complete login; StepUntil and Settle wait for real HTTP
 * traffic with the fake backend.
 */
#pragma once
#include "SocialBackendFake.h"
#include "SocialTestSave.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Json.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "social/FacebookSession.h"
#include "social/SocialManager.h"
#include "social/backend/SocialBackendClient.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/BuildConfiguration.h"
#include "support/OnlineSettingsTestSupport.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The social manager against a loopback social backend and picture host, with the
// social network's Java session scripted by the test: state changes and graph
// answers arrive when the test sends them. The clock starts at 2026-12-24 12:00 UTC.
class SocialFixture : public WebClientTest {
protected:
    using FacebookSession = Tessal::Common::Plugins::Facebook::FacebookSession;
    using SocialBackendClient = Social::SocialBackendClient;

    // One recorded call to the network. The ticket is the number the caller passed along; Answer
    // sends it back as the cookie, which ties a result to its request.
    struct Graph {
        std::string path;
        engine::JsonValue parameters;
        int64_t ticket = 0;
    };

    void SetUp() override {
        WebClientTest::SetUp();
        clock.SetUtcTicks(DateTime(2026, 12, 24, 12, 0, 0, DateTimeKind::Utc).Ticks());
        socialtest::ResetSave();
        engine::PlayerPrefs::DeleteAll();
        OnlineSettingsLookup::Install(&settings);
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        SocialBackendClient::OverrideForTests(SocialBackendClient::Config{fake.baseUrl(), "s3cr3t", {}});
        BuildConfiguration values = BuildConfiguration::Get();
        values.facebookPictureUrl = fake.server.Url("/pictures/");
        BuildConfiguration::Replace(values);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::Init();
        // An adult who gave consent: the social services are open to them.
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 5, 1, 0, 0, 0, DateTimeKind::Utc));
        Info::AgeRestriction::RegisterConsent(true);
        FacebookSession::ResetForTests();
        SocialManager::ResetForTests();
        RegisterJava();
        engine::Texture2D picture(2, 2);
        // At 2 x 2 the served picture differs from the 8 x 8 placeholder, which the manager would
        // not store.
        fake.picture = picture.EncodeToPNG();
    }
    // Undoes SetUp: the manager goes before the session it uses, and the settings are removed
    // because OnlineSettingsLookup was given a pointer to a member that dies with the fixture.
    void TearDown() override {
        SocialManager::ResetForTests();
        FacebookSession::ResetForTests();
        engine::WebRequests::CloseIdleConnections();
        BuildConfiguration::Restore();
        Info::AgeRestriction::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        SocialBackendClient::OverrideForTests(std::nullopt);
        engine::WebRequest::SetTrustedRootCertificates("");
        OnlineSettingsLookup::Remove(&settings);
        engine::PlayerPrefs::DeleteAll();
        socialtest::ClearSave();
        WebClientTest::TearDown();
    }

    // The handlers capture this, so sessions built one after another within a test add to the same
    // counters and lists. SetUp registers the class before a session can construct its Java
    // object.
    void RegisterJava() {
        engine::NativeClassHandler handler;
        handler.SetConstructor([this](const engine::NativeArgs&) {
            engine::NativeObjectHandler object;
            object.Method("init", [](const engine::NativeArgs&) { return engine::NativeValue(true); });
            object.Method("openForRead", [this](const engine::NativeArgs&) {
                ++opens;
                return engine::NativeValue(true);
            });
            object.Method("requestNewReadPermissions", [this](const engine::NativeArgs&) {
                ++permissionRequests;
                return engine::NativeValue(true);
            });
            // Only the stored state changes here. No state report follows by itself; a test that
            // needs the manager to hear of the close sends it with SendState.
            object.Method("close", [this](const engine::NativeArgs&) {
                ++closes;
                javaState = "CLOSED";
                return engine::NativeValue();
            });
            // Records the request and returns at once; nothing is answered until the test does so.
            // Parameters that do not parse become a default JsonValue. The ticket is the fourth
            // argument here, but the third for showDialog.
            object.Method("graphRequest", [this](const engine::NativeArgs& a) {
                Graph g;
                g.path = a.at(0).AsString();
                g.parameters = engine::Json::Parse(a.at(1).AsString()).value_or(engine::JsonValue());
                g.ticket = a.at(3).AsInt();
                graphs.push_back(g);
                return engine::NativeValue(true);
            });
            object.Method("showDialog", [this](const engine::NativeArgs& a) {
                dialogs.push_back(Graph{a.at(0).AsString(),
                                        engine::Json::Parse(a.at(1).AsString()).value_or(engine::JsonValue()),
                                        a.at(2).AsInt()});
                return engine::NativeValue(true);
            });
            for (const char* none : {"setLoggingLevel", "test"})
                object.Method(none, [](const engine::NativeArgs&) { return engine::NativeValue(); });
            object.Method("getState", [this](const engine::NativeArgs&) { return engine::NativeValue(javaState); });
            object.Method("getAccessToken", [](const engine::NativeArgs&) { return engine::NativeValue("fb-token"); });
            return object;
        });
        engine::NativeBridge::RegisterClass(FacebookSession::JAVA_CLASS, std::move(handler));
    }

    SocialManager& Manager() {
        SocialManager* m = SocialManager::instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The session tells of a state; with an error when `error` holds its JSON.
    void SendState(const std::string& state, const std::string& error = "") {
        // Set before the report, so that a getState call made while the report is handled already
        // sees the new state.
        javaState = state;
        FacebookSession* session = FacebookSession::instance();
        ASSERT_NE(session, nullptr);
        // For session 3 and OPENED the message is {"cookie":3,"state":"OPENED"}. The error is
        // spliced in unquoted, so it must be valid JSON itself. This cookie is the session's id,
        // not a request ticket.
        session->OnFacebookSessionStateChanged(R"({"cookie":)" + std::to_string(session->id()) + R"(,"state":")" +
                                               state + "\"" + (error.empty() ? "" : ",\"error\":" + error) + "}");
    }
    // The last graph request of that path; fails the test when there is none.
    Graph Last(const std::string& path) {
        // Searched from the newest, since a path can be asked twice and after a renewed permission
        // check the second ticket needs the answer. Paths must match in full, so "me" does not
        // find "me/friends".
        for (auto it = graphs.rbegin(); it != graphs.rend(); ++it)
            if (it->path == path) return *it;
        ADD_FAILURE() << "no graph request " << path;
        return {};
    }
    size_t GraphCount(const std::string& path) const {
        size_t n = 0;
        for (const Graph& g : graphs)
            n += g.path == path ? 1 : 0;
        return n;
    }
    // Works for a request of any age, even after the login gave up. resultJson is inserted as it
    // stands and must be complete JSON.
    void Answer(const Graph& graph, const std::string& resultJson) {
        FacebookSession* session = FacebookSession::instance();
        ASSERT_NE(session, nullptr);
        session->OnFacebookSessionRequestComplete(R"({"cookie":)" + std::to_string(graph.ticket) + R"(,"result":)" +
                                                  resultJson + "}");
    }
    static std::string Granted(bool friends = true) {
        return std::string(R"({"data":[{"permission":"public_profile","status":"granted"},)") +
               R"({"permission":"user_friends","status":")" + (friends ? "granted" : "declined") + "\"}]}";
    }
    // Friends who play, by id, with the friend `"id"` entries as the network sends them.
    static std::string FriendsAnswer(const std::vector<std::string>& ids) {
        std::string data;
        for (const std::string& id : ids)
            data += (data.empty() ? "" : ",") + std::string(R"({"id":")") + id + R"(","name":"Full )" + id +
                    R"(","first_name":"F)" + id + R"(","installed":true})";
        return R"({"data":[)" + data + "]}";
    }
    // Bounded by 20 seconds of real time, not game time: frames of length 0 let work proceed
    // without using up a login's budget. A condition that already holds returns true before any
    // frame runs.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(0);
            std::this_thread::yield();
        }
        return true;
    }
    // A whole login to its end: the session opens, the permissions are granted, the
    // profile "me" is 1000 and its friends play.
    bool LogIn(const std::vector<std::string>& friendIds) {
        // Shared with the callback so that it stays valid if the callback runs after this function
        // has returned. Empty means no outcome yet, which LogIn reports as false.
        auto done = std::make_shared<std::optional<bool>>();
        if (!Manager().FacebookLogin([done](bool ok) { *done = ok; })) return false;
        Frame();
        SendState("OPENED");
        Frame();
        Answer(Last("me/permissions"), Granted());
        Frame();
        Answer(Last("me"), R"({"id":"1000","name":"Pat Player","first_name":"Pat"})");
        Frame();
        Answer(Last("me/friends"), FriendsAnswer(friendIds));
        // No frame is needed after the friends answer: on success the callback has run by the time
        // Answer returns.
        return done->value_or(false);
    }
    // Waits for the backend traffic started meanwhile.
    void Settle() {
        // Frames come first, because a count of 0 right after a call may only mean that its
        // traffic has not started. The frames after the wait let finished responses be handled. A
        // wait that times out is not reported here.
        for (int i = 0; i < 20; ++i) {
            Frame(0);
            std::this_thread::yield();
        }
        StepUntil([] { return engine::WebRequests::activeCount() == 0; });
        for (int i = 0; i < 5; ++i)
            Frame(0);
    }

    // Declared before the fake, which is built with it; members are constructed in this order.
    testcerts::Authority authority;
    SocialBackendFake fake{authority};
    settingstest::MapSettings settings;
    std::string javaState = "CREATED";
    int opens = 0, closes = 0, permissionRequests = 0;
    std::vector<Graph> graphs;
    std::vector<Graph> dialogs; // the dialogs shown, by action
    engine::ScopedLogCapture log;
};
