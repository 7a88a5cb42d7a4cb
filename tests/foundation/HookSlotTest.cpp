/*
 * Tests a slot that holds one installed object per interface: which install counts, that two
 * interfaces never share a slot, that another thread may read it during changes, and that
 * forwarders reach the object or give a default. The slots are static and hold plain pointers to
 * objects owned by the tests. An install would therefore outlast its test, so the fixture's
 * TearDown(), or the loop body in the forwarder test, removes it while the object still exists.
 */
#include "foundation/HookSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int32_t Greet() const = 0;
};

class Greeter : public IGreeter {
public:
    explicit Greeter(int32_t value) : m_value(value) {}
    int32_t Greet() const override { return m_value; }

private:
    int32_t m_value;
};

// The spelling with forwarders: callers ask the slot and get the default while
// nothing is installed. The slot is read once: the worker test below removes
// between two reads.
class Greeting : public HookSlot<IGreeter> {
public:
    static int32_t Greet() {
        IGreeter* greeter = instance();
        // -1 stands for an empty slot, so no Greeter used here may hold -1. The fixture's 1 and 2
        // let one number tell empty, a and b apart.
        return greeter ? greeter->Greet() : -1;
    }
};

// Needs no functions of its own: it serves as a second type argument, which makes HookSlot<IOther>
// a separate class with separate static storage.
class IOther {
public:
    virtual ~IOther() = default;
};
class Other : public IOther {};
using OtherSlot = HookSlot<IOther>;

class HookSlotTest : public ::testing::Test {
protected:
    // Empties both slots whatever a test left in them. Removing an object that is not installed
    // changes nothing, so a and b can simply be tried in turn. It runs before the members below
    // are destroyed, so no slot is left pointing at a dead object.
    void TearDown() override {
        for (Greeter* g : {&a, &b})
            Greeting::Remove(g);
        OtherSlot::Remove(&other);
    }
    Greeter a{1}, b{2};
    Other other;
};

TEST_F(HookSlotTest, InstallsAndRemovesInAnyOrderLeaveTheNewestLiveInstall) {
    enum class Op { InstallA, InstallB, RemoveA, RemoveB, RemoveNone };
    struct Case {
        const char* name;
        std::initializer_list<Op> ops;
        int32_t expected; // what Greet() gives afterwards; -1: nothing installed
    };
    // The slot remembers one pointer, neither a stack nor a count. InstallA, InstallB, RemoveB
    // ends at -1 and does not fall back to 1, and after two InstallA a single RemoveA is enough.
    const Case cases[] = {
        {"nothing installed", {}, -1},
        {"installed", {Op::InstallA}, 1},
        {"installed then removed", {Op::InstallA, Op::RemoveA}, -1},
        {"a second install replaces the first", {Op::InstallA, Op::InstallB}, 2},
        {"a late remover keeps the newer install", {Op::InstallA, Op::InstallB, Op::RemoveA}, 2},
        {"removing what is not installed changes nothing", {Op::InstallA, Op::RemoveB}, 1},
        {"removing from an empty slot", {Op::RemoveA}, -1},
        {"removing none keeps the install", {Op::InstallA, Op::RemoveNone}, 1},
        {"removed twice", {Op::InstallA, Op::RemoveA, Op::RemoveA}, -1},
        {"installed again after its removal", {Op::InstallA, Op::RemoveA, Op::InstallA}, 1},
        {"the newer one removed, the older stays gone", {Op::InstallA, Op::InstallB, Op::RemoveB}, -1},
        {"installed twice, removed once", {Op::InstallA, Op::InstallA, Op::RemoveA}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Op op : c.ops) {
            switch (op) {
            case Op::InstallA:
                Greeting::Install(&a);
                break;
            case Op::InstallB:
                Greeting::Install(&b);
                break;
            case Op::RemoveA:
                Greeting::Remove(&a);
                break;
            case Op::RemoveB:
                Greeting::Remove(&b);
                break;
            case Op::RemoveNone:
                Greeting::Remove(nullptr);
                break;
            }
        }
        EXPECT_EQ(Greeting::Greet(), c.expected);
        // Ties the number to the pointer: -1 has to come from an empty slot, not from an installed
        // object.
        EXPECT_EQ(Greeting::instance() == nullptr, c.expected == -1);
        // The cases share a, b and the static slot. Without this, "removing from an empty slot"
        // would start with a still installed by the case before it.
        TearDown();
    }
}

TEST_F(HookSlotTest, EachInterfaceHasASlotOfItsOwnAndTheAliasIsTheSameSlot) {
    Greeting::Install(&a);
    EXPECT_EQ(OtherSlot::instance(), nullptr);
    EXPECT_EQ(HookSlot<IGreeter>::instance(), &a);

    OtherSlot::Install(&other);
    Greeting::Remove(&a);
    EXPECT_EQ(OtherSlot::instance(), &other);
    EXPECT_EQ(Greeting::instance(), nullptr);
}

// A worker reads the slot while the main thread installs and removes: it sees
// either nothing or an object it can call (run under ThreadSanitizer, a plain
// pointer is a reported race).
TEST_F(HookSlotTest, AWorkerThreadReadsTheSlotWhileTheMainThreadInstalls) {
    // stop ends the worker, calls shows that it ran, and bad counts results that no install could
    // give.
    std::atomic<bool> stop{false};
    std::atomic<int64_t> calls{0}, bad{0};
    std::thread worker([&] {
        while (!stop.load(std::memory_order_acquire)) {
            const int32_t greeting = Greeting::Greet();
            if (greeting != -1 && greeting != 1 && greeting != 2) bad.fetch_add(1);
            calls.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // The two remainders run out of step, so some removals match the install just made and some do
    // not: i = 0 installs and removes b, i = 2 installs b and removes a, which leaves b in place
    // for the worker to call.
    for (int32_t i = 0; i < 20000; ++i) {
        Greeting::Install(i % 2 ? &a : &b);
        Greeting::Remove(i % 3 ? &a : &b);
    }
    // The loop can finish before the worker is first scheduled. Waiting for one call keeps the
    // test from passing without a single read.
    while (calls.load(std::memory_order_relaxed) == 0)
        std::this_thread::yield();
    stop.store(true, std::memory_order_release);
    // The worker must end before the fixture's objects do, and before bad is read for the verdict.
    worker.join();
    EXPECT_EQ(bad.load(), 0);
}

class INamer {
public:
    virtual ~INamer() = default;
    virtual std::string Name(int32_t id) const = 0;
    virtual bool TryLength(std::string_view text, size_t& length) const = 0;
    virtual void Keep(std::unique_ptr<int32_t> value) = 0;
};

class Namer : public INamer {
public:
    std::string Name(int32_t id) const override { return "namer " + std::to_string(id); }
    bool TryLength(std::string_view text, size_t& length) const override {
        length = text.size();
        return true;
    }
    void Keep(std::unique_ptr<int32_t> value) override { kept = std::move(value); }
    std::unique_ptr<int32_t> kept;
};

// Forwarders of each kind: a value-initialised default, a fallback, an out
// parameter, a move-only argument and no result.
class Naming : public HookSlot<INamer> {
public:
    static std::string Name(int32_t id) { return Call<&INamer::Name>(id); }
    static std::string NameOrNobody(int32_t id) { return CallOr<&INamer::Name>(std::string("nobody"), id); }
    // length is passed on by reference. With nothing installed it keeps the caller's value, so it
    // means something only when the result is true.
    static bool TryLength(std::string_view text, size_t& length) { return Call<&INamer::TryLength>(text, length); }
    // The caller has already given the value up, so with nothing installed it is destroyed, not
    // handed back.
    static void Keep(std::unique_ptr<int32_t> value) { Call<&INamer::Keep>(std::move(value)); }
};

TEST(HookSlotForwarders, CallTheInstalledObjectWithTheArgumentsElseGiveTheDefault) {
    struct Case {
        const char* name;
        bool installed;
        std::string name7, nameOrNobody7;
        bool tried;
        size_t length; // of "four", or the 99 it started with
        bool kept;     // the 5 handed over
    };
    const Case cases[] = {
        {"nothing installed", false, "", "nobody", false, 99, false},
        {"installed", true, "namer 7", "namer 7", true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so kept starts out null and cannot carry the 5 over from
        // another case.
        Namer namer;
        if (c.installed) Naming::Install(&namer);
        EXPECT_EQ(Naming::Name(7), c.name7);
        EXPECT_EQ(Naming::NameOrNobody(7), c.nameOrNobody7);
        size_t length = 99;
        EXPECT_EQ(Naming::TryLength("four", length), c.tried);
        EXPECT_EQ(length, c.length);
        Naming::Keep(std::make_unique<int32_t>(5));
        EXPECT_EQ(namer.kept ? *namer.kept : 0, c.kept ? 5 : 0);
        // namer dies at the end of this pass while the slot lives on, so it must be taken out
        // here. In the case without an install this does nothing.
        Naming::Remove(&namer);
    }
}

} // namespace
