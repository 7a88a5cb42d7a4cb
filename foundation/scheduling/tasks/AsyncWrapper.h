#pragma once
#include "foundation/scheduling/tasks/ThreadPooling.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <utility>

// Runs one action on a pool worker and hands its exception to whoever waits:
//
//   AsyncWrapper<std::string> save([](std::string path) { Write(path); });
//   save.BeginInvoke(path, nullptr);
//   ...
//   save.EndInvoke(); // waits, then rethrows what Write threw
//
// AsyncWrapper<> is the common base; AsyncWrapper<T> and AsyncWrapper<T1, T2> take
// one and two arguments. One call at a time per wrapper. The running call keeps its
// own state, so the wrapper may be destroyed before it ends.
namespace VARNOK::Components::Utilities {

template <class... Args>
class AsyncWrapper;

template <>
class AsyncWrapper<> {
public:
    using AsyncCallback = std::function<void()>;

    virtual ~AsyncWrapper() = default;
    AsyncWrapper(const AsyncWrapper&) = delete;
    AsyncWrapper& operator=(const AsyncWrapper&) = delete;

    // Waits until the call has ended, then throws the action's exception, if any.
    // Throws std::logic_error when nothing was started.
    void EndInvoke() {
        if (!_asyncResult) throw std::logic_error("AsyncWrapper: EndInvoke without BeginInvoke");
        std::unique_lock lock(_asyncResult->lock);
        _asyncResult->ended.wait(lock, [this] { return _asyncResult->done; });
        if (_asyncResult->error) std::rethrow_exception(_asyncResult->error);
    }

    // The exception of the last finished call, or none.
    std::exception_ptr Error() const {
        if (!_asyncResult) return nullptr;
        std::lock_guard lock(_asyncResult->lock);
        return _asyncResult->done ? _asyncResult->error : nullptr;
    }
    bool IsCompleted() const {
        if (!_asyncResult) return false;
        std::lock_guard lock(_asyncResult->lock);
        return _asyncResult->done;
    }

protected:
    AsyncWrapper() = default;

    // One call: the worker writes it under its lock, waiters read it under it.
    struct AsyncResult {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        std::exception_ptr error;
    };

    // Starts `_asyncMethod` on a worker; callback runs there once the call has ended.
    void Start(std::function<void()> asyncMethod, AsyncCallback callback) {
        if (_asyncResult && !IsCompleted()) throw std::logic_error("AsyncWrapper: a call is still running");
        auto result = std::make_shared<AsyncResult>();
        _asyncResult = result;
        _asyncMethod = std::move(asyncMethod);
        Tessal::Common::Utility::ThreadPool::QueueUserWorkItem(
            [result, method = _asyncMethod, callback = std::move(callback)] {
                std::exception_ptr error;
                try {
                    method();
                } catch (...) {
                    error = std::current_exception();
                }
                {
                    std::lock_guard lock(result->lock);
                    result->error = std::move(error);
                    result->done = true;
                }
                result->ended.notify_all();
                if (callback) callback();
            });
    }

    std::shared_ptr<AsyncResult> _asyncResult;
    std::function<void()> _asyncMethod;
};

template <class... Args>
class AsyncWrapper : public AsyncWrapper<> {
    static_assert(sizeof...(Args) == 1 || sizeof...(Args) == 2, "AsyncWrapper takes one or two arguments");

public:
    using Method = std::function<void(Args...)>;

    explicit AsyncWrapper(Method method) : _method(std::move(method)) {}

    // Stores the arguments and starts the action on a worker. The worker gets its
    // own copy of the action and the arguments.
    void BeginInvoke(Args... arguments, AsyncCallback callback) {
        _arguments = std::tuple<Args...>(std::move(arguments)...);
        Start([method = _method, args = _arguments]() mutable { std::apply(method, std::move(args)); },
              std::move(callback));
    }

private:
    Method _method;
    std::tuple<Args...> _arguments;
};

} // namespace VARNOK::Components::Utilities
