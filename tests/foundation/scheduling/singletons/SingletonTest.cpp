#include "foundation/scheduling/singletons/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using namespace VARNOK::Components::Singletons;
using namespace VARNOK::Components::Utilities;

namespace singleton_test {

std::atomic<int> g_constructed{0};
std::atomic<int> g_initialized{0};
std::atomic<bool> g_secondReaderStarted{false};

class Fresh : public Singleton<Fresh> {
    friend class Singleton<Fresh>;
    Fresh() {
        ++g_constructed;
        // Give the other readers time to arrive while this one is still building.
        while (!g_secondReaderStarted.load())
            std::this_thread::yield();
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
    }

public:
    static void DescribeType(TypeBuilder<Fresh>& t) { t.Constructor(MemberAccess::Private); }
    int initializeCalls = 0;
    bool ready = false;

protected:
    void Initialize() override {
        ++g_initialized;
        ++initializeCalls;
        // Reading Instance from inside Initialize gets this very object.
        ready = &Instance() == this;
    }
};

class TwoConstructors : public Singleton<TwoConstructors> {
    friend class Singleton<TwoConstructors>;
    TwoConstructors() = default;
    explicit TwoConstructors(int) {}

public:
    static void DescribeType(TypeBuilder<TwoConstructors>& t) {
        t.Constructor(MemberAccess::Private).Constructor<int>(MemberAccess::Private);
    }
};

class PublicConstructor : public Singleton<PublicConstructor> {
public:
    PublicConstructor() = default;
    static void DescribeType(TypeBuilder<PublicConstructor>& t) { t.Constructor(); }
};

// Described as private although anyone can call it.
class ClaimsPrivate : public Singleton<ClaimsPrivate> {
public:
    ClaimsPrivate() = default;
    static void DescribeType(TypeBuilder<ClaimsPrivate>& t) { t.Constructor(MemberAccess::Private); }
};

class WithParameters : public Singleton<WithParameters> {
    friend class Singleton<WithParameters>;
    explicit WithParameters(int) {}
    WithParameters() = default;

public:
    static void DescribeType(TypeBuilder<WithParameters>& t) { t.Constructor<int>(MemberAccess::Private); }
};

class Undescribed : public Singleton<Undescribed> {
    friend class Singleton<Undescribed>;
    Undescribed() = default;
};

int g_failingAttempts = 0;
class FailsOnce : public Singleton<FailsOnce> {
    friend class Singleton<FailsOnce>;
    FailsOnce() {
        if (g_failingAttempts++ == 0) throw std::runtime_error("not yet");
    }

public:
    static void DescribeType(TypeBuilder<FailsOnce>& t) { t.Constructor(MemberAccess::Protected); }
};

} // namespace singleton_test

using namespace singleton_test;

namespace {

TEST(SingletonTest, ThreadsReadingAFreshSingletonShareOneConstructionAndOneInitialize) {
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<Fresh*> seen(kThreads, nullptr);
    std::vector<char> readyWhenSeen(kThreads, 0); // not vector<bool>: each thread writes its own slot
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            if (i > 0) g_secondReaderStarted = true;
            Fresh& instance = Fresh::Instance();
            seen[i] = &instance;
            readyWhenSeen[i] = instance.ready;
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(g_constructed.load(), 1);
    EXPECT_EQ(g_initialized.load(), 1);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        // No reader gets the instance before Initialize has finished.
        EXPECT_TRUE(readyWhenSeen[i]) << "reader " << i;
    }
    EXPECT_EQ(&Fresh::GetInstance(), seen[0]);
    EXPECT_EQ(seen[0]->initializeCalls, 1);
}

TEST(SingletonTest, ClassesBreakingTheConstructorRuleFailOnEveryAccess) {
    const std::string rule =
        "!\nSingletons must have exactly one constructor, it must be private and without parameters.";
    struct Case {
        const char* name;
        std::function<void()> access;
        std::string message;
    };
    const Case cases[] = {
        {"two constructors", [] { TwoConstructors::Instance(); },
         "Singleton TwoConstructors has an invalid number of constructors" + rule},
        {"none described", [] { Undescribed::Instance(); },
         "Singleton Undescribed has an invalid number of constructors" + rule},
        {"public", [] { PublicConstructor::Instance(); },
         "Singleton PublicConstructor has a public constructor" + rule},
        {"callable though described private", [] { ClaimsPrivate::Instance(); },
         "Singleton ClaimsPrivate has a public constructor" + rule},
        {"parameters", [] { WithParameters::Instance(); },
         "Singleton WithParameters constructor has parameters" + rule},
    };
    for (const Case& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                c.access();
                ADD_FAILURE() << c.name << ": no exception";
            } catch (const SingletonException& e) {
                EXPECT_EQ(e.what(), c.message) << c.name;
            }
        }
    }
}

TEST(SingletonTest, AThrowingConstructorLeavesNoInstanceAndTheNextAccessRetries) {
    EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
    FailsOnce& instance = FailsOnce::Instance();
    EXPECT_EQ(&FailsOnce::Instance(), &instance);
    EXPECT_EQ(g_failingAttempts, 2);
}

} // namespace
