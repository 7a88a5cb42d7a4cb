#include "foundation/scheduling/tasks/AsyncWrapper.h"

#include "foundation/scheduling/tasks/EnvironmentUtility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using VARNOK::Components::Utilities::AsyncWrapper;
using VARNOK::Components::Utilities::EnvironmentUtility;

TEST(AsyncWrapperTest, TheActionRunsOnAWorkerWithItsArguments) {
    std::atomic<bool> onWorker{false};
    std::string seen;
    AsyncWrapper<std::string> one([&](std::string text) {
        onWorker = !EnvironmentUtility::IsMainThread();
        seen = text;
    });
    one.BeginInvoke("hello", nullptr);
    one.EndInvoke();
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(seen, "hello");
    EXPECT_TRUE(one.IsCompleted());
    EXPECT_EQ(one.Error(), nullptr);

    int sum = 0;
    AsyncWrapper<int, int> two([&](int a, int b) { sum = a + b; });
    two.BeginInvoke(40, 2, nullptr);
    two.EndInvoke();
    EXPECT_EQ(sum, 42);
    two.BeginInvoke(1, 2, nullptr); // a finished wrapper can run again
    two.EndInvoke();
    EXPECT_EQ(sum, 3);
}

TEST(AsyncWrapperTest, EndInvokeRethrowsTheActionsException) {
    AsyncWrapper<int> failing([](int code) { throw std::runtime_error("failed with " + std::to_string(code)); });
    failing.BeginInvoke(7, nullptr);
    try {
        failing.EndInvoke();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "failed with 7");
    }
    EXPECT_NE(failing.Error(), nullptr);
}

TEST(AsyncWrapperTest, TheCallbackRunsOnTheWorkerOnceTheCallHasEnded) {
    std::promise<bool> ended;
    AsyncWrapper<int>* self = nullptr;
    AsyncWrapper<int> wrapper([](int) {});
    self = &wrapper;
    wrapper.BeginInvoke(1, [&] {
        self->EndInvoke(); // does not wait for itself
        ended.set_value(!EnvironmentUtility::IsMainThread());
    });
    auto future = ended.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(future.get());
    wrapper.EndInvoke();
}

TEST(AsyncWrapperTest, MisuseIsAClearError) {
    AsyncWrapper<int> idle([](int) {});
    EXPECT_THROW(idle.EndInvoke(), std::logic_error);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    AsyncWrapper<int> busy([released](int) { released.wait(); });
    busy.BeginInvoke(1, nullptr);
    EXPECT_THROW(busy.BeginInvoke(2, nullptr), std::logic_error);
    release.set_value();
    busy.EndInvoke();
}

TEST(AsyncWrapperTest, AWrapperMayGoBeforeItsCallEnds) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<int> result;
    {
        auto wrapper = std::make_unique<AsyncWrapper<int>>([released, &result](int value) {
            released.wait();
            result.set_value(value * 2);
        });
        wrapper->BeginInvoke(21, nullptr);
    }
    release.set_value();
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(future.get(), 42);
}

} // namespace
