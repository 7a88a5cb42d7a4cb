/*
 * Runs FacebookSession against a scripted Java class and checks both directions of the bridge.
 * Calls going out carry a ticket under which PluginUtil keeps the handler; answers come back as
 * JSON messages to the session's game object and use that ticket, sent as "cookie", to find the
 * handler once. State messages carry the session's own id as cookie instead and are raised through
 * statusChangedEvent. A session has to be created before messages are sent, and the static state
 * of session, handlers and bridge is reset around the tests. The last two tests cover error
 * parsing and the simulated network.
 */
#include "social/FacebookSession.h"

#include "engine/loop/Clock.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "platform/plugins/PluginUtil.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Plugins::Facebook;
using Tessal::Common::Plugins::PluginUtil;
using State = FacebookSession::State;

// The Java session class as a test scripts it: "init" and the ticketed calls answer
// `starts`, "getState" answers `state`, and every call is recorded.
struct FakeJavaSession {
    // Read at the moment of the call, so a test can let "init" succeed and a later request fail.
    bool starts = true;
    std::string state = "CREATED";
    // A value of -1 makes the session report no expiration date, while 0 is a real date, the
    // epoch.
    int64_t expiration = -1;
    std::vector<std::pair<std::string, engine::NativeArgs>> calls;
    // Counts the Java objects made, since construction leaves no entry in `calls`; 2 means that a
    // session was replaced.
    int constructed = 0;

    // The handlers keep a pointer to this fake, so it has to stay alive until the bridge is reset
    // in TearDown.
    void Register() {
        engine::NativeClassHandler handler;
        handler.SetConstructor([this](const engine::NativeArgs&) {
            ++constructed;
            engine::NativeObjectHandler object;
            // Capturing the bare pointer is enough, as string literals live for the whole program.
            for (const char* flag :
                 {"init", "openForRead", "showDialog", "graphRequest", "uploadPhotoRequestWithImageData",
                  "uploadPhotoRequestWithFile", "requestNewReadPermissions", "requestNewPublishPermissions"})
                object.Method(flag, [this, flag](const engine::NativeArgs& a) {
                    calls.emplace_back(flag, a);
                    return engine::NativeValue(starts);
                });
            for (const char* none : {"setLoggingLevel", "close", "test"})
                object.Method(none, [this, none](const engine::NativeArgs& a) {
                    calls.emplace_back(none, a);
                    return engine::NativeValue();
                });
            // The state and the expiration date are answered from the current fields and leave no
            // entry in `calls`, so Last() cannot find them and they do not change its size.
            object.Method("getState", [this](const engine::NativeArgs&) { return engine::NativeValue(state); });
            object.Method("getExpirationDate",
                          [this](const engine::NativeArgs&) { return engine::NativeValue(expiration); });
            return object;
        });
        engine::NativeBridge::RegisterClass(FacebookSession::JAVA_CLASS, std::move(handler));
    }
    // Searches from the back, so the latest call of that name wins. The reference points into
    // `calls`, and the next recorded call may move the entries: copy a ticket out before making
    // another call.
    const engine::NativeArgs& Last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->first == method) return it->second;
        // Static, so that the reference returned after a failed search does not dangle.
        static const engine::NativeArgs none;
        ADD_FAILURE() << "no call " << method;
        return none;
    }
};

class FacebookSessionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::NativeBridge::ResetForTests();
        PluginUtil::ResetForTests();
        FacebookSession::ResetForTests();
        // Comes after the bridge is reset, so that the reset cannot take the fake class away, and
        // before a test creates a session.
        java.Register();
        listening = FacebookSession::statusChangedEvent().Subscribe(
            [this](State state, const std::optional<FacebookError>& error) {
                heard.push_back({state, error});
            });
    }
    void TearDown() override {
        // Drops the subscription first, so that a state raised during the resets no longer reaches
        // `heard`.
        listening = {};
        FacebookSession::ResetForTests();
        PluginUtil::ResetForTests();
        engine::NativeBridge::ResetForTests();
        EngineTest::TearDown();
    }
    FacebookSession* Make() {
        // A refused creation is passed on as null, which the tests for a refused "init" and an
        // open session depend on.
        FacebookSession* session =
            FacebookSession::Create(std::string("public_profile,user_friends"), FacebookDefaultAudience::FRIENDS);
        Frame();
        return session;
    }
    void Send(FacebookSession* session, const std::string& method, const std::string& json) {
        // The message is addressed by the name of the game object, as the Java side does it, and a
        // frame runs before the caller looks at the effect.
        engine::NativeBridge::SendMessage(session->gameObject()->name(), method, json);
        Frame();
    }

    FakeJavaSession java;
    engine::Connection listening;
    std::vector<std::pair<State, std::optional<FacebookError>>> heard;
    engine::ScopedLogCapture log;
};

TEST_F(FacebookSessionTest, CreateStartsTheJavaSessionWithItsNameAndCookie) {
    FacebookSession* session = Make();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(FacebookSession::instance(), session);
    // The four arguments are the permissions, the audience, the object name that messages are sent
    // to, and the id that comes back as cookie in state messages.
    const engine::NativeArgs& init = java.Last("init");
    ASSERT_EQ(init.size(), 4u);
    EXPECT_EQ(init[0].AsString(), "public_profile,user_friends");
    EXPECT_EQ(init[1].AsString(), "FRIENDS");
    EXPECT_EQ(init[2].AsString(), "FacebookSession");
    EXPECT_EQ(init[3].AsInt(), session->id());
    // No level was set in this test, so 5 is the default that a new session passes on.
    EXPECT_EQ(java.Last("setLoggingLevel")[0].AsInt(), 5);
}

TEST_F(FacebookSessionTest, CreateIsRefusedWhileASessionIsOpenAndReplacesAClosedOne) {
    FacebookSession* first = Make();
    ASSERT_NE(first, nullptr);
    // A session that is merely CREATED blocks a new one as well, not just an opened or opening
    // one.
    for (const char* state : {"OPENED", "OPENING", "CREATED"}) {
        SCOPED_TRACE(state);
        java.state = state;
        EXPECT_EQ(FacebookSession::Create(std::nullopt, FacebookDefaultAudience::NONE), nullptr);
        EXPECT_EQ(FacebookSession::instance(), first);
    }
    int answered = 0;
    // Left unanswered on purpose: replacing the session must discard this handler without calling
    // it.
    first->GraphRequest("me", engine::JsonValue::MakeObject(), HttpMethod::GET,
                        [&](const auto&, const auto&, bool) { ++answered; });
    // The ticket is the fourth argument of "graphRequest", after the path, the parameters and the
    // HTTP method.
    const int32_t pending = static_cast<int32_t>(java.Last("graphRequest")[3].AsInt());

    // Once the Java side reports CLOSED, Create no longer refuses and builds a second Java object.
    java.state = "CLOSED";
    FacebookSession* second = Make();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(java.constructed, 2);
    EXPECT_FALSE(PluginUtil::CheckOutHandler(pending).has_value());
    EXPECT_EQ(answered, 0);
}

TEST_F(FacebookSessionTest, ARefusedInitLeavesNoSession) {
    // "init" answers with this flag too, so creation itself fails and the half-made session must
    // not remain as the instance.
    java.starts = false;
    EXPECT_EQ(Make(), nullptr);
    EXPECT_EQ(FacebookSession::instance(), nullptr);
    EXPECT_FALSE(FacebookSession::HasOpenInstance());
}

TEST_F(FacebookSessionTest, StateMessagesCountOnlyWithThisSessionsCookie) {
    FacebookSession* session = Make();
    const std::string cookie = std::to_string(session->id());
    struct Case {
        const char* name;
        std::string json;
        bool raised;
        State state;
        bool withError;
    };
    // A message is raised when its cookie equals the session's id and its state is a known name;
    // failing either, it is dropped. For the dropped cases the state and error columns are
    // fillers, as the loop skips them.
    const Case cases[] = {
        {"own cookie", R"({"cookie":)" + cookie + R"(,"state":"OPENED"})", true, State::OPENED, false},
        {"with error", R"({"cookie":)" + cookie + R"(,"state":"CLOSED_LOGIN_FAILED","error":{"errorcode":3}})", true,
         State::CLOSED_LOGIN_FAILED, true},
        {"another session", R"({"cookie":)" + std::to_string(session->id() + 7) + R"(,"state":"OPENED"})", false,
         State::CREATED, false},
        {"no cookie", R"({"state":"OPENED"})", false, State::CREATED, false},
        {"not JSON", "OPENED", false, State::CREATED, false},
        {"unknown name", R"({"cookie":)" + cookie + R"(,"state":"SOMETHING_NEW"})", false, State::CREATED, false},
        {"no state", R"({"cookie":)" + cookie + R"(})", false, State::CREATED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one session, so what earlier ones raised is cleared before counting.
        heard.clear();
        Send(session, "OnFacebookSessionStateChanged", c.json);
        ASSERT_EQ(heard.size(), c.raised ? 1u : 0u);
        if (!c.raised) continue;
        EXPECT_EQ(heard[0].first, c.state);
        EXPECT_EQ(heard[0].second.has_value(), c.withError);
    }
    // A dropped message is silent.
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0u);
}

TEST_F(FacebookSessionTest, AnUnknownStateFromTheNativeSideIsClosedNotACrash) {
    FacebookSession* session = Make();
    // Asked directly, an unknown name reads as CLOSED, whereas in a state message it is ignored.
    // CLOSED also means that the session no longer counts as open.
    java.state = "LIMBO";
    EXPECT_EQ(session->GetState(), State::CLOSED);
    EXPECT_FALSE(FacebookSession::HasOpenInstance());
    // A refreshed token is still an open session.
    java.state = "OPENED_TOKEN_UPDATED";
    EXPECT_TRUE(FacebookSession::HasOpenInstance());
}

TEST_F(FacebookSessionTest, AnswersFindTheirHandlerOnce) {
    FacebookSession* session = Make();
    std::vector<std::string> seen;
    engine::JsonValue params = engine::JsonValue::MakeObject();
    params.GetObject()->Set("limit", engine::JsonValue(5000));
    session->GraphRequest("me/friends", params, HttpMethod::GET,
                          [&](const FacebookSession::Result& r, const std::optional<FacebookError>& e, bool cache) {
                              seen.push_back(std::string(r ? "result" : "none") + (e ? "+error" : "") +
                                             (cache ? "+cache" : ""));
                          });
    const engine::NativeArgs& call = java.Last("graphRequest");
    EXPECT_EQ(call[0].AsString(), "me/friends");
    EXPECT_EQ(call[1].AsString(), R"({"limit":5000})");
    EXPECT_EQ(call[2].AsString(), "GET");
    const std::string ticket = std::to_string(call[3].AsInt());
    // The result is a string and not an object, so the handler runs with no result. That uses the
    // ticket up, and the well-formed second answer finds nobody: `seen` holds a single "none".
    Send(session, "OnFacebookSessionRequestComplete", R"({"cookie":)" + ticket + R"(,"result":"text"})");
    Send(session, "OnFacebookSessionRequestComplete", R"({"cookie":)" + ticket + R"(,"result":{}})");
    EXPECT_EQ(seen, (std::vector<std::string>{"none"}));

    session->GraphRequest("me", engine::JsonValue::MakeObject(), HttpMethod::POST,
                          [&](const FacebookSession::Result& r, const std::optional<FacebookError>& e, bool cache) {
                              seen.push_back(std::string(r ? "result" : "none") + (e ? "+error" : "") +
                                             (cache ? "+cache" : ""));
                          });
    const std::string second = std::to_string(java.Last("graphRequest")[3].AsInt());
    // Text that cannot be parsed names no ticket, so the handler stays registered and the next
    // answer still reaches it.
    Send(session, "OnFacebookSessionRequestComplete", "garbage");
    // A result, an error and the cache flag can arrive together: the object gives "result", the
    // error "+error" and the flag "+cache".
    Send(session, "OnFacebookSessionRequestComplete",
         R"({"cookie":)" + second + R"(,"result":{"id":"1"},"isfromcache":true,"error":{"category":"SERVER"}})");
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "result+error+cache"}));
}

TEST_F(FacebookSessionTest, ADialogAnswerReachesItsOwnHandlerOnceAndNoOther) {
    FacebookSession* session = Make();
    std::vector<std::string> dialogs;
    engine::JsonValue params = engine::JsonValue::MakeObject();
    params.GetObject()->Set("link", engine::JsonValue("x"));
    session->ShowDialog("feed", params, [&](const FacebookSession::Result& r, const std::optional<FacebookError>& e) {
        dialogs.push_back(std::string(r ? "result" : "none") + (e ? "+error" : ""));
    });
    const engine::NativeArgs& call = java.Last("showDialog");
    EXPECT_EQ(call[0].AsString(), "feed");
    EXPECT_EQ(call[1].AsString(), R"({"link":"x"})");
    // Copied now, because the request below adds to `calls` and may leave `call` dangling. For
    // dialogs the ticket is the third argument, as there is no HTTP method.
    const std::string ticket = std::to_string(call[2].AsInt());
    // A request's ticket answered as a dialog finds a handler of the other kind.
    bool requested = false;
    session->GraphRequest("me", engine::JsonValue::MakeObject(), HttpMethod::GET,
                          [&](const auto&, const auto&, bool) { requested = true; });
    const std::string request = std::to_string(java.Last("graphRequest")[3].AsInt());
    Send(session, "OnFacebookSessionDialogComplete", R"({"cookie":)" + request + R"(,"result":{}})");
    EXPECT_FALSE(requested);
    Send(session, "OnFacebookSessionDialogComplete",
         R"({"cookie":)" + ticket + R"(,"result":{"post_id":"1"},"error":{"category":"CANCELED"}})");
    Send(session, "OnFacebookSessionDialogComplete", R"({"cookie":)" + ticket + R"(,"result":{}})");
    EXPECT_EQ(dialogs, (std::vector<std::string>{"result+error"}));
    // Both tickets are gone: the dialog's through its own answer, and the request's through the
    // dialog answer that named it, although its handler did not run.
    EXPECT_EQ(PluginUtil::CountForTests(), 0u);
}

TEST_F(FacebookSessionTest, TheNativeShareDialogShowsNothingAndKeepsNoTicket) {
    FacebookSession* session = Make();
    // Creating the session has already recorded calls, so the check compares with this size and
    // not with zero.
    const size_t before = java.calls.size();
    bool called = false;
    EXPECT_FALSE(session->CanShowNativeShareDialog());
    session->ShowNativeShareDialog(engine::JsonValue::MakeObject(), [&](const auto&, const auto&) { called = true; });
    Frame();
    EXPECT_EQ(java.calls.size(), before);
    EXPECT_EQ(PluginUtil::CountForTests(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(FacebookSessionTest, ParsedAnswersNeedNoCookieForStatesAndTheirTicketForRequests) {
    FacebookSession* session = Make();
    engine::JsonValue error = *engine::Json::Parse(R"({"category":"PERMISSION"})");
    // This entry takes the state and the parsed error directly, so no cookie is compared; a null
    // error pointer would mean that there is none.
    session->OnFacebookSessionStateChangedWithObject("OPENED", &error);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, State::OPENED);
    ASSERT_TRUE(heard[0].second.has_value());
    EXPECT_EQ(heard[0].second->category, FacebookError::Category::PERMISSION);

    std::vector<std::string> seen;
    session->GraphRequest("me", engine::JsonValue::MakeObject(), HttpMethod::GET,
                          [&](const FacebookSession::Result& r, const std::optional<FacebookError>& e, bool cache) {
                              seen.push_back(std::string(r ? "result" : "none") + (e ? "+error" : "") +
                                             (cache ? "+cache" : ""));
                          });
    const auto ticket = static_cast<int32_t>(java.Last("graphRequest")[3].AsInt());
    // A ticket one too high finds no handler and does no harm to the real one. The next line
    // delivers the result, and the repeat finds the ticket spent, leaving one "result".
    session->OnFacebookSessionRequestCompleteWithObject(engine::JsonValue::MakeObject(), nullptr, ticket + 1);
    session->OnFacebookSessionRequestCompleteWithObject(engine::JsonValue::MakeObject(), nullptr, ticket);
    session->OnFacebookSessionRequestCompleteWithObject(engine::JsonValue::MakeObject(), nullptr, ticket);
    EXPECT_EQ(seen, (std::vector<std::string>{"result"}));
}

TEST_F(FacebookSessionTest, TheLoggingLevelGoesToTheOpenSessionAndToLaterOnes) {
    FacebookSession* session = Make();
    // The level is static and outlives the session: VERBOSE goes to Java as 2 at once and is sent
    // again when a later session starts.
    FacebookSession::SetLoggingLevel(FacebookLogLevel::VERBOSE);
    EXPECT_EQ(java.Last("setLoggingLevel")[0].AsInt(), 2);
    java.state = "CLOSED";
    ASSERT_NE(session, nullptr);
    ASSERT_NE(Make(), nullptr);
    EXPECT_EQ(java.constructed, 2);
    EXPECT_EQ(java.Last("setLoggingLevel")[0].AsInt(), 2);
}

TEST_F(FacebookSessionTest, AStraySessionComponentTakesItsObjectAway) {
    FacebookSession* session = Make();
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // Added by hand instead of through Create, while an instance already exists. The extra
    // component has its whole game object destroyed, and the real session keeps its own.
    stray->AddComponent<FacebookSession>();
    // The Ref turns false once the object is destroyed, so the check does not touch the raw
    // pointer.
    engine::Ref<engine::GameObject> strayRef(stray);
    Frames(2);
    EXPECT_FALSE(strayRef);
    EXPECT_EQ(FacebookSession::instance(), session);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(session->gameObject()));
}

TEST_F(FacebookSessionTest, ACallThatDoesNotStartDropsItsTicket) {
    FacebookSession* session = Make();
    // Set after Make(), since "init" would otherwise fail as well.
    java.starts = false;
    bool called = false;
    session->ShowDialog("feed", engine::JsonValue::MakeObject(), [&](const auto&, const auto&) { called = true; });
    // The ticket is an argument of the Java call, so the handler is stored before the call can
    // fail. The refusal has to remove it again, or it would wait for an answer that does not come.
    EXPECT_EQ(PluginUtil::CountForTests(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(FacebookSessionTest, PhotoUploadsNameTheirGraphPath) {
    FacebookSession* session = Make();
    engine::Texture2D image(2, 2);
    // Without a path the photo goes to "me/photos"; the file upload below shows that a given path
    // is passed on unchanged. In both calls the path is the second argument.
    session->UploadPhotoRequest(image, std::nullopt, "caption", nullptr);
    EXPECT_EQ(java.Last("uploadPhotoRequestWithImageData")[1].AsString(), "me/photos");
    session->UploadPhotoRequest(std::string("/tmp/p.png"), "album/photos", "c", nullptr);
    EXPECT_EQ(java.Last("uploadPhotoRequestWithFile")[0].AsString(), "/tmp/p.png");
    EXPECT_EQ(java.Last("uploadPhotoRequestWithFile")[1].AsString(), "album/photos");
}

TEST_F(FacebookSessionTest, ExpirationDates) {
    FacebookSession* session = Make();
    EXPECT_EQ(session->GetExpirationDateUTC(), std::nullopt);
    java.expiration = 0;
    EXPECT_EQ(session->GetExpirationDateUTC(), Tessal::Common::Utility::TimeUtility::epoch);
}

TEST(FacebookErrorTest, ReadsItsKeysWithDefaults) {
    struct Case {
        const char* json;
        FacebookError::Category category;
        int32_t status, code, sub;
        bool notify;
        std::optional<std::string> message;
    };
    // Missing numbers read as -1 and a missing category as INVALID. Category names are matched
    // with their case, so "throttling" is INVALID too. The value 4294967295 does not fit a signed
    // 32-bit field and comes out as -1, the same as a missing code.
    const Case cases[] = {
        {R"({"category":"THROTTLING","errorcode":4})", FacebookError::Category::THROTTLING, -1, 4, -1, false,
         std::nullopt},
        {R"({})", FacebookError::Category::INVALID, -1, -1, -1, false, std::nullopt},
        {R"({"category":"throttling"})", FacebookError::Category::INVALID, -1, -1, -1, false, std::nullopt},
        {R"({"category":"CLIENT","requeststatuscode":400,"suberrorcode":4294967295,"shouldnotifyuser":true,
            "errormessage":"no"})",
         FacebookError::Category::CLIENT, 400, -1, -1, true, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const FacebookError error(*engine::Json::Parse(c.json));
        EXPECT_EQ(error.category, c.category);
        EXPECT_EQ(error.requestStatusCode, c.status);
        EXPECT_EQ(error.errorCode, c.code);
        EXPECT_EQ(error.subErrorCode, c.sub);
        EXPECT_EQ(error.shouldNotifyUser, c.notify);
        EXPECT_EQ(error.errorMessage, c.message);
    }
    // The fields are separated by line breaks, and absent texts are printed as null rather than
    // left out.
    EXPECT_EQ(FacebookError().ToString(),
              "FacebookError( category=INVALID\nrequestStatusCode=-1\nerrorCode=-1\nsubErrorCode=-1\nerrorType=null\n"
              "errorMessage=null\nshouldNotifyUser=false\nuserActionMessage=null\nexceptionType=null\n"
              "exceptionMessage=null )");
}

TEST(FacebookSimulatedNetworkTest, OpensAndAnswersTheProfileRequest) {
    engine::ManualClock clock;
    // This test has no fixture, so it installs the clock and clears engine, bridge and handlers
    // itself. The clock is a local object and has to be detached before the function returns.
    engine::Clock::Set(&clock);
    engine::Engine::Shutdown();
    engine::NativeBridge::ResetForTests();
    PluginUtil::ResetForTests();
    FacebookSession::RegisterSimulatedNativeClass(std::make_shared<FacebookSession::SimulatedNetwork>());
    std::vector<State> states;
    engine::Connection heard = FacebookSession::statusChangedEvent().Subscribe(
        [&](State s, const std::optional<FacebookError>&) { states.push_back(s); });
    FacebookSession* session = FacebookSession::Create(std::string("public_profile"), FacebookDefaultAudience::FRIENDS);
    ASSERT_NE(session, nullptr);
    session->OpenForRead();
    // The simulated network's answer is checked after one step; the profile request below likewise
    // gets its own step.
    engine::Engine::Step(clock, 1.0 / 60);
    EXPECT_EQ(states, (std::vector<State>{State::OPENED}));
    EXPECT_TRUE(FacebookSession::HasOpenInstance());
    std::string name;
    session->GraphRequest("me", engine::JsonValue::MakeObject(), HttpMethod::GET,
                          [&](const FacebookSession::Result& r, const auto&, bool) {
                              // Without a result or a "name" key the variable stays empty, and the
                              // check below fails instead of dereferencing null.
                              if (r && r->Find("name")) name = *r->Find("name")->GetString();
                          });
    engine::Engine::Step(clock, 1.0 / 60);
    EXPECT_EQ(name, "Headless Player");
    // The subscription goes first, as its handler writes to the local `states`; the clock goes
    // last, after the engine has shut down.
    heard = {};
    FacebookSession::ResetForTests();
    engine::NativeBridge::ResetForTests();
    engine::Engine::Shutdown();
    engine::Clock::Set(nullptr);
}

} // namespace
