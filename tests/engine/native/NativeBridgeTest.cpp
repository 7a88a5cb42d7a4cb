/*
 * Exercises a static bridge that finds its targets by string name: static methods and constructors
 * of registered classes, methods and fields of the objects they create, plain functions, and
 * message receivers. Calls run their handler at once and return a NativeValue, converted when a
 * result type is given; failures surface as NativeBridgeException. Messages instead wait in a
 * queue until DeliverPending hands them to the receivers, and problems there are logged rather
 * than thrown. Since registrations and queue are shared by the whole process, the fixture resets
 * them around each test.
 */
#include "engine/native/NativeBridge.h"
#include "engine/loop/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::Connection;
using engine::LogType;
using engine::NativeArgs;
using engine::NativeBridge;
using engine::NativeBridgeException;
using engine::NativeClassHandler;
using engine::NativeObject;
using engine::NativeObjectHandler;
using engine::NativeValue;
using engine::ScopedLogCapture;

namespace {

constexpr const char* kLocale = "com.example.nativeplugin.LocaleAPI";
constexpr const char* kCounter = "com.example.nativeplugin.Counter";

// Gives each test the same two classes: a stateless one with static methods only, and a counter
// that can be instantiated. The reset in TearDown matters as much as the one in SetUp, because
// tests register lambdas that capture their locals by reference, and those must not stay
// registered once the test has returned.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::ResetForTests();
        NativeClassHandler locale;
        // The two failing handlers spell out their return type because a body that only throws
        // would deduce void. One throws a std::exception, whose text can be passed on, the other a
        // plain int, which carries none.
        locale.Static("getISO3Language", [](const NativeArgs&) { return NativeValue("eng"); })
            .Static("GetAPILevel", [](const NativeArgs&) { return NativeValue(33); })
            .Static("add", [](const NativeArgs& a) { return NativeValue(a.at(0).AsInt() + a.at(1).AsInt()); })
            .Static("fail", [](const NativeArgs&) -> NativeValue { throw std::runtime_error("device said no"); })
            .Static("failOddly", [](const NativeArgs&) -> NativeValue { throw 42; });
        NativeBridge::RegisterClass(kLocale, std::move(locale));

        NativeClassHandler counter;
        // Runs once per NewObject. Both lambdas share ownership of the count, so each object has
        // its own number, and it lives as long as the handlers that use it.
        counter.SetConstructor([](const NativeArgs& args) {
            // No argument starts the count at 0; an argument that is not an int makes AsInt throw,
            // which the failure table below relies on.
            auto count = std::make_shared<int64_t>(args.empty() ? 0 : args[0].AsInt());
            NativeObjectHandler object;
            object.Method("increment", [count](const NativeArgs&) { return NativeValue(++*count); })
                .Method("get", [count](const NativeArgs&) { return NativeValue(*count); });
            return object;
        });
        NativeBridge::RegisterClass(kCounter, std::move(counter));
    }
    void TearDown() override { NativeBridge::ResetForTests(); }
};

} // namespace

TEST_F(NativeBridgeTest, StaticCallsReachTheRegisteredHandler) {
    EXPECT_EQ(NativeBridge::CallStatic<std::string>(kLocale, "getISO3Language"), "eng");
    EXPECT_EQ(NativeBridge::CallStatic<int32_t>(kLocale, "GetAPILevel"), 33);
    // Without a result type the call returns the NativeValue itself, here 40 + 2 = 42.
    EXPECT_EQ(NativeBridge::CallStatic(kLocale, "add", {NativeValue(40), NativeValue(2)}), NativeValue(42));
    // The Try form returns an optional, so this holds only if the call succeeded and gave 33.
    EXPECT_EQ(NativeBridge::TryCallStatic(kLocale, "GetAPILevel"), NativeValue(33));
    EXPECT_TRUE(NativeBridge::HasClass(kLocale));
}

TEST_F(NativeBridgeTest, FailuresAreExceptionsNamingClassAndMethod) {
    NativeObject counter = NativeBridge::NewObject(kCounter);
    // One way to fail. The call is wrapped in a function so that it throws inside the loop's try
    // block and not while the table is built.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string className;
        std::string method;
        std::string message; // a part of what()
    };
    // The rows fail at different stages: finding the class, finding the method, running the
    // handler, converting its result. Construction reports its method as "<init>", and an empty
    // object has no class to name, so its class name is empty.
    const std::vector<Case> cases = {
        {"unknown class", [] { NativeBridge::CallStatic("com.example.Missing", "run"); }, "com.example.Missing", "run",
         "unknown native class \"com.example.Missing\" (calling \"run\")"},
        {"unknown static method", [] { NativeBridge::CallStatic(kLocale, "getCountry"); }, kLocale, "getCountry",
         "has no static method \"getCountry\""},
        {"handler throws", [] { NativeBridge::CallStatic(kLocale, "fail"); }, kLocale, "fail",
         "LocaleAPI.fail failed: device said no"},
        {"handler throws a non-exception", [] { NativeBridge::CallStatic(kLocale, "failOddly"); }, kLocale, "failOddly",
         "failed with an unknown exception"},
        {"bad arguments", [] { NativeBridge::CallStatic(kLocale, "add", {NativeValue("x")}); }, kLocale, "add",
         "expected int, got string"},
        {"wrong result type", [] { NativeBridge::CallStatic<int32_t>(kLocale, "getISO3Language"); }, kLocale,
         "getISO3Language", "result of com.example.nativeplugin.LocaleAPI.getISO3Language: expected int, got string"},
        {"not instantiable", [] { NativeBridge::NewObject(kLocale); }, kLocale, "<init>", "cannot be instantiated"},
        {"unknown class object", [] { NativeBridge::NewObject("com.example.Missing"); }, "com.example.Missing",
         "<init>", "unknown native class"},
        {"unknown instance method", [&] { NativeBridge::Call(counter, "reset"); }, kCounter, "reset",
         "native object of class \"com.example.nativeplugin.Counter\" has no method \"reset\""},
        {"empty object", [] { NativeBridge::Call(NativeObject{}, "get"); }, "", "get", "on an empty native object"},
        {"constructor arguments", [] { NativeBridge::NewObject(kCounter, {NativeValue(1.5)}); }, kCounter, "<init>",
         "expected int, got double"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const NativeBridgeException& e) {
            EXPECT_EQ(e.className(), c.className) << c.name;
            EXPECT_EQ(e.methodName(), c.method) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("[NativeBridge] ", 0), 0u) << c.name;
        }
    }
    // A missing class, a missing method and a throwing handler all come back as nullopt, so a
    // caller of the Try form cannot tell them apart.
    EXPECT_EQ(NativeBridge::TryCallStatic("com.example.Missing", "run"), std::nullopt);
    EXPECT_EQ(NativeBridge::TryCallStatic(kLocale, "getCountry"), std::nullopt);
    EXPECT_EQ(NativeBridge::TryCallStatic(kLocale, "fail"), std::nullopt);
}

TEST_F(NativeBridgeTest, ObjectsKeepTheirOwnState) {
    NativeObject a = NativeBridge::NewObject(kCounter, {NativeValue(10)});
    NativeObject b = NativeBridge::NewObject(kCounter);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.className(), kCounter);
    NativeBridge::Call(a, "increment");
    NativeBridge::Call(a, "increment");
    NativeBridge::Call(b, "increment");
    // a started at 10 and was incremented twice, b started at 0 and was incremented once.
    EXPECT_EQ(NativeBridge::Call<int64_t>(a, "get"), 12);
    EXPECT_EQ(NativeBridge::Call<int64_t>(b, "get"), 1);
    // Copying a NativeObject copies the reference, not the counter behind it, so an increment
    // through the copy takes a from 12 to 13.
    NativeObject copy = a;
    NativeBridge::Call(copy, "increment");
    EXPECT_EQ(NativeBridge::Call<int64_t>(a, "get"), 13);
    // Live objects keep working after their class goes.
    EXPECT_TRUE(NativeBridge::UnregisterClass(kCounter));
    // The result tells whether there was something to remove, so a second attempt gives false.
    EXPECT_FALSE(NativeBridge::UnregisterClass(kCounter));
    EXPECT_EQ(NativeBridge::Call<int64_t>(a, "get"), 13);
    EXPECT_THROW(NativeBridge::NewObject(kCounter), NativeBridgeException);
}

TEST_F(NativeBridgeTest, ObjectsTravelAsArgumentsAndResults) {
    NativeClassHandler factory;
    // "make" hands its own arguments on to the Counter constructor, and "bump" calls a method on
    // an object it received, so both enter the bridge again from inside a handler.
    factory.Static("make", [](const NativeArgs& a) { return NativeValue(NativeBridge::NewObject(kCounter, a)); })
        .Static("bump", [](const NativeArgs& a) { return NativeBridge::Call(a.at(0).AsObject(), "increment"); })
        .Static("nothing", [](const NativeArgs&) { return NativeValue(); });
    NativeBridge::RegisterClass("factory", std::move(factory));

    NativeObject made = NativeBridge::CallStatic<NativeObject>("factory", "make", {NativeValue(5)});
    ASSERT_TRUE(made);
    // The counter was made with 5; the increment inside "bump" returns 6, and reading it through
    // the caller's handle must show the same number.
    EXPECT_EQ(NativeBridge::CallStatic<int64_t>("factory", "bump", {made}), 6);
    EXPECT_EQ(NativeBridge::Call<int64_t>(made, "get"), 6) << "the same object, not a copy";
    // Values holding the same object compare equal, while one holding a separately created Counter
    // does not.
    EXPECT_EQ(NativeValue(made), NativeValue(made));
    EXPECT_NE(NativeValue(made), NativeValue(NativeBridge::NewObject(kCounter)));
    EXPECT_EQ(NativeValue(made).kind(), NativeValue::Kind::Object);

    // Null and the empty object stand for each other in both directions: a null result reads as an
    // empty NativeObject, and an empty NativeObject wraps to a null value. Another kind, such as
    // the int below, is not taken for null and throws.
    EXPECT_FALSE(NativeBridge::CallStatic<NativeObject>("factory", "nothing")) << "Java null is an empty object";
    EXPECT_TRUE(NativeValue(NativeObject{}).IsNull());
    EXPECT_THROW(NativeBridge::CallStatic<NativeObject>(kLocale, "GetAPILevel"), NativeBridgeException);
    EXPECT_THROW(NativeValue(made).AsString(), NativeBridgeException);
}

TEST_F(NativeBridgeTest, RegisteringAgainReplacesTheHandler) {
    NativeClassHandler other;
    other.Static("getISO3Language", [](const NativeArgs&) { return NativeValue("deu"); });
    NativeBridge::RegisterClass(kLocale, std::move(other));
    EXPECT_EQ(NativeBridge::CallStatic<std::string>(kLocale, "getISO3Language"), "deu");
    // The new handler takes the place of the old one as a whole. Methods are not merged, so
    // GetAPILevel, which only the old one had, is gone.
    EXPECT_FALSE(NativeBridge::TryCallStatic(kLocale, "GetAPILevel"));
}

// A handler may send messages and make calls while its own call is still running. If the bridge
// held a non-recursive lock around handlers, this test would hang.
TEST_F(NativeBridgeTest, HandlersMayCallTheBridgeAgain) {
    NativeClassHandler relay;
    relay.Static("relay", [](const NativeArgs&) {
        NativeBridge::SendMessage("Receiver", "OnRelay", "x");
        return NativeBridge::CallStatic(kLocale, "getISO3Language");
    });
    NativeBridge::RegisterClass("relay", std::move(relay));
    EXPECT_EQ(NativeBridge::CallStatic<std::string>("relay", "relay"), "eng");
    // The message sent by the handler is still queued, since returning from a call delivers
    // nothing.
    EXPECT_EQ(NativeBridge::PendingCount(), 1u);
}

// Reads convert only where the kind allows it and the number fits. An int may be read as a double,
// but a double is not read as an int, even when it is whole like 1.0. 2^40 fits int64_t but not
// int32_t, and -1 does not fit uint32_t; both throw instead of wrapping round.
TEST(NativeValue, TypedReadsCheckKindAndRange) {
    EXPECT_EQ(NativeValue(int64_t{5}).As<double>(), 5.0);
    EXPECT_EQ(NativeValue(true).As<bool>(), true);
    EXPECT_EQ(NativeValue(int64_t{1} << 40).As<int64_t>(), int64_t{1} << 40);
    EXPECT_THROW(NativeValue(int64_t{1} << 40).As<int32_t>(), NativeBridgeException);
    EXPECT_THROW(NativeValue(-1).As<uint32_t>(), NativeBridgeException);
    EXPECT_THROW(NativeValue(1.0).As<int32_t>(), NativeBridgeException);
    EXPECT_THROW(NativeValue().As<std::string>(), NativeBridgeException);
    EXPECT_THROW(NativeValue("1").As<bool>(), NativeBridgeException);
    // Array elements keep their own kinds, so an int, a string and a null can sit side by side.
    NativeValue list(NativeValue::Array{NativeValue(1), NativeValue("a"), NativeValue()});
    EXPECT_EQ(list.kind(), NativeValue::Kind::Array);
    EXPECT_EQ(list.AsArray().size(), 3u);
    EXPECT_TRUE(list.AsArray()[2].IsNull());
}

TEST_F(NativeBridgeTest, MessagesReachTheirReceiverOnDelivery) {
    std::vector<std::string> got;
    // The returned Connection keeps the receiver subscribed and must be held for as long as
    // messages are wanted.
    Connection a =
        NativeBridge::RegisterReceiver("Ads", "OnReward", [&](const std::string& s) { got.push_back("a" + s); });
    Connection b =
        NativeBridge::RegisterReceiver("Ads", "OnReward", [&](const std::string& s) { got.push_back("b" + s); });
    Connection other =
        NativeBridge::RegisterReceiver("Ads", "OnClose", [&](const std::string& s) { got.push_back("close" + s); });
    NativeBridge::SendMessage("Ads", "OnReward", "1");
    NativeBridge::SendMessage("Ads", "OnClose", "");
    NativeBridge::SendMessage("Ads", "OnReward", "2");
    EXPECT_TRUE(got.empty()); // nothing before the frame delivers
    // Counts messages, not receiver calls: three messages lead to five calls here.
    EXPECT_EQ(NativeBridge::DeliverPending(), 3u);
    // Messages go out in the order they were sent, and within one message the receivers run in the
    // order they were registered.
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "close", "a2", "b2"}));
    EXPECT_EQ(NativeBridge::DeliverPending(), 0u);

    b.Disconnect();
    got.clear();
    NativeBridge::SendMessage("Ads", "OnReward", "3");
    NativeBridge::DeliverPending();
    EXPECT_EQ(got, (std::vector<std::string>{"a3"}));
}

TEST_F(NativeBridgeTest, MessagesWithoutReceiverAreLoggedAndDropped) {
    std::vector<std::string> got;
    {
        // Unsubscribes when the block ends, so the first message below finds no receiver under a
        // name that once had one.
        Connection gone =
            NativeBridge::RegisterReceiver("Ads", "OnReward", [&](const std::string& s) { got.push_back(s); });
    }
    NativeBridge::SendMessage("Ads", "OnReward", "1");
    NativeBridge::SendMessage("ads", "OnReward", "2"); // names are exact
    // Must exist before the delivery, because the warnings are written then and not when the
    // message is sent.
    ScopedLogCapture log;
    // Dropped messages count as handled too, otherwise this would be 0.
    EXPECT_EQ(NativeBridge::DeliverPending(), 2u);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(log->Count(LogType::Warning), 2u);
    EXPECT_TRUE(log->Contains(LogType::Warning, "No receiver for \"OnReward\" on \"Ads\"; message dropped"));
    // Dropped for good: a receiver registered now gets nothing old.
    Connection late =
        NativeBridge::RegisterReceiver("Ads", "OnReward", [&](const std::string& s) { got.push_back(s); });
    NativeBridge::DeliverPending();
    EXPECT_TRUE(got.empty());
}

TEST_F(NativeBridgeTest, ReceiversThatThrowOrUnsubscribeDoNotDisturbOthers) {
    std::vector<std::string> got;
    // Declared ahead of the first receiver, whose lambda captures it by reference, and filled in
    // only after that receiver is registered so that it runs second.
    Connection second;
    Connection first = NativeBridge::RegisterReceiver("Obj", "M", [&](const std::string& s) {
        got.push_back("first" + s);
        // Takes effect at once: the second receiver is skipped for the very message being
        // delivered, while the third still gets it.
        if (s == "1") second.Disconnect();
        // Leaves before the SendMessage below, so of the two deliveries only the one for "1"
        // queues a "later".
        if (s == "2") throw std::runtime_error("receiver broke");
        NativeBridge::SendMessage("Obj", "M", "later"); // waits for the next delivery
    });
    second = NativeBridge::RegisterReceiver("Obj", "M", [&](const std::string& s) { got.push_back("second" + s); });
    Connection third =
        NativeBridge::RegisterReceiver("Obj", "M", [&](const std::string& s) { got.push_back("third" + s); });
    NativeBridge::SendMessage("Obj", "M", "1");
    NativeBridge::SendMessage("Obj", "M", "2");
    ScopedLogCapture log;
    // A delivery covers only what was queued when it began. "later" would make the first receiver
    // send "later" again, so a loop that ran until the queue was empty would never end.
    EXPECT_EQ(NativeBridge::DeliverPending(), 2u);
    EXPECT_EQ(got, (std::vector<std::string>{"first1", "third1", "first2", "third2"}));
    // The throw is logged and the remaining receivers of the same message still run, as "third2"
    // shows.
    EXPECT_EQ(log->Count(LogType::Exception), 1u);
    EXPECT_EQ(NativeBridge::PendingCount(), 1u);
}

TEST_F(NativeBridgeTest, MessagesFromOtherThreadsArriveInOrderOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    const auto mainThread = std::this_thread::get_id();
    // One list per sender. It needs no lock, nor does total, because receivers run on the thread
    // that calls DeliverPending, which offThread verifies.
    std::vector<std::vector<int>> received(kThreads);
    int total = 0;
    bool offThread = false;
    Connection c = NativeBridge::RegisterReceiver("Net", "OnData", [&](const std::string& s) {
        offThread |= std::this_thread::get_id() != mainThread;
        // The text is sender, dot, sequence number: "2.17" goes into list 2 as 17.
        size_t dot = s.find('.');
        received[std::stoi(s.substr(0, dot))].push_back(std::stoi(s.substr(dot + 1)));
        ++total;
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                NativeBridge::SendMessage("Net", "OnData", std::to_string(t) + "." + std::to_string(i));
        });
    }
    // Delivers while the senders are still sending; every message arrives once they are done.
    while (total < kThreads * kPerThread)
        NativeBridge::DeliverPending();
    // The loop above ends only after all 1000 messages have arrived, so each sender has made its
    // last send by now. The join is still required, since destroying a joinable std::thread
    // terminates the program.
    for (auto& s : senders)
        s.join();
    EXPECT_FALSE(offThread);
    EXPECT_EQ(total, kThreads * kPerThread);
    // Order is checked per sender only; messages from different threads may interleave in any way.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(received[t][i], i);
    }
}

TEST_F(NativeBridgeTest, FieldsAreAssignedByNameThroughTheObjectsSetter) {
    NativeClassHandler flags;
    // The setter and the "logs" method share one bool, so the method shows what the setter stored.
    // It starts as true so that writing false is a visible change.
    flags.SetConstructor([](const NativeArgs&) {
        auto logs = std::make_shared<bool>(true);
        NativeObjectHandler object;
        object.Field("debugLogsEnabled", [logs](const NativeValue& value) { *logs = value.AsBool(); })
            .Method("logs", [logs](const NativeArgs&) { return NativeValue(*logs); });
        return object;
    });
    NativeBridge::RegisterClass("Flags", std::move(flags));
    NativeObject object = NativeBridge::NewObject("Flags");
    NativeBridge::SetField(object, "debugLogsEnabled", false);
    EXPECT_FALSE(NativeBridge::Call<bool>(object, "logs"));

    struct Case {
        NativeObject target;
        const char* field;
        NativeValue value;
        const char* message;
    };
    // An unknown field, a value of the wrong kind and an empty target each fail with their own
    // message. In the second row AsBool throws before the assignment, so the stored flag is not
    // touched.
    const std::vector<Case> cases = {
        {object, "verbose", NativeValue(true), "has no field \"verbose\""},
        {object, "debugLogsEnabled", NativeValue("no"), "Flags.debugLogsEnabled failed: expected bool, got string"},
        {NativeObject(), "debugLogsEnabled", NativeValue(true), "of an empty native object"},
    };
    for (const Case& c : cases) {
        try {
            NativeBridge::SetField(c.target, c.field, c.value);
            ADD_FAILURE() << c.message;
        } catch (const NativeBridgeException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The flag is still false, so none of the failed writes reached it, including the one that
    // tried to write true under another name.
    EXPECT_FALSE(NativeBridge::Call<bool>(object, "logs"));
}

TEST_F(NativeBridgeTest, PlainFunctionsAreCalledByName) {
    std::vector<std::string> seen;
    // The lambda writes to a local of this test, so it must not be called after the test ends;
    // unregistering it below and the reset in TearDown see to that.
    NativeBridge::RegisterFunction("Plugin_Echo", [&](const NativeArgs& args) {
        seen.push_back(args.at(0).AsString());
        return NativeValue(true);
    });
    EXPECT_TRUE(NativeBridge::HasFunction("Plugin_Echo"));
    EXPECT_TRUE(NativeBridge::CallFunction<bool>("Plugin_Echo", {NativeValue("a;b")}));
    EXPECT_EQ(seen, std::vector<std::string>{"a;b"});
    // A function is no static method of a class, and the other way round.
    EXPECT_FALSE(NativeBridge::TryCallStatic("Plugin_Echo", "Plugin_Echo"));
    EXPECT_THROW(NativeBridge::CallFunction("getISO3Language"), NativeBridgeException);

    try {
        // With no arguments args.at(0) throws inside the handler, and the bridge reports it as a
        // failure that carries the function's name as the method name.
        NativeBridge::CallFunction("Plugin_Echo");
        ADD_FAILURE();
    } catch (const NativeBridgeException& e) {
        EXPECT_EQ(e.methodName(), "Plugin_Echo");
        EXPECT_NE(std::string(e.what()).find("Plugin_Echo failed"), std::string::npos) << e.what();
    }
    // Here the handler itself succeeds and returns true; the exception comes from reading that
    // bool as an int64_t.
    EXPECT_THROW(NativeBridge::CallFunction<int64_t>("Plugin_Echo", {NativeValue("x")}), NativeBridgeException);
    EXPECT_TRUE(NativeBridge::UnregisterFunction("Plugin_Echo"));
    EXPECT_FALSE(NativeBridge::HasFunction("Plugin_Echo"));
    EXPECT_THROW(NativeBridge::CallFunction("Plugin_Echo", {NativeValue("x")}), NativeBridgeException);
}

TEST_F(NativeBridgeTest, ResetDropsEverything) {
    int calls = 0;
    Connection c = NativeBridge::RegisterReceiver("Obj", "M", [&](const std::string&) { ++calls; });
    // Queued while its receiver is still registered, so the reset has to discard the message as
    // well as the registrations.
    NativeBridge::SendMessage("Obj", "M", "queued");
    NativeBridge::RegisterFunction("Plugin_Init", [](const NativeArgs&) { return NativeValue(); });
    NativeBridge::ResetForTests();
    EXPECT_FALSE(NativeBridge::HasClass(kLocale));
    EXPECT_FALSE(NativeBridge::HasFunction("Plugin_Init"));
    EXPECT_EQ(NativeBridge::PendingCount(), 0u);
    // Sending still works after a reset, but the receiver is gone, so this message is dropped on
    // delivery and calls stays 0. The capture below takes in the log output of that drop.
    NativeBridge::SendMessage("Obj", "M", "after");
    ScopedLogCapture log;
    NativeBridge::DeliverPending();
    EXPECT_EQ(calls, 0);
    c.Disconnect(); // a connection from before the reset releases harmlessly
}
