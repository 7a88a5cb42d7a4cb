#pragma once
#include "engine/loop/Event.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Stand-in for the phone's native classes. Simulated handlers are registered per
// class name and answer static calls, construct objects and answer calls on them,
// by method name with a list of values and a return value. An unknown class or
// method, a handler that fails or a wrongly typed result is a NativeBridgeException,
// never a crash.
//
// Values cross as null, booleans, integers, doubles, texts, arrays and native
// objects (what NewObject or a native method returned), so a native method can be
// handed an object that another one made.
//
// Native code calls back into the game by name: SendMessage("ObjectName", "Method",
// text) queues a message from any thread; the frame loop's DeliverPending hands it on
// the main thread to the receivers registered under that object and method name.
// Registry and queue are each guarded by a lock; handlers and receivers run outside
// the locks, so they may call the bridge again.
namespace engine {

class NativeObject;
namespace detail {
struct NativeInstance;
}

class NativeValue {
public:
    using Array = std::vector<NativeValue>;
    enum class Kind : int32_t { Null, Bool, Int, Double, String, Array, Object };

    NativeValue() = default;
    NativeValue(std::nullptr_t) {}
    NativeValue(bool value) : m_data(value) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) NativeValue(T value)
        : m_data(static_cast<int64_t>(value)) {}
    NativeValue(double value) : m_data(value) {}
    NativeValue(float value) : m_data(static_cast<double>(value)) {}
    NativeValue(const char* value) : m_data(std::string(value)) {}
    NativeValue(std::string value) : m_data(std::move(value)) {}
    NativeValue(std::string_view value) : m_data(std::string(value)) {}
    NativeValue(Array value) : m_data(std::move(value)) {}
    // An empty object is the native null.
    NativeValue(const NativeObject& object);

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool IsNull() const { return kind() == Kind::Null; }

    // Typed reads; a value of another kind throws NativeBridgeException. AsDouble
    // also takes an Int; integers narrower than int64 are range-checked.
    bool AsBool() const;
    int64_t AsInt() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    // The native null reads as an empty object.
    NativeObject AsObject() const;
    template <class T>
    T As() const;

    friend bool operator==(const NativeValue& a, const NativeValue& b) { return a.m_data == b.m_data; }

private:
    [[noreturn]] void ThrowKind(const char* wanted) const;
    std::variant<std::monostate, bool, int64_t, double, std::string, Array,
                 std::shared_ptr<const detail::NativeInstance>>
        m_data;
};

const char* NativeKindName(NativeValue::Kind kind);

using NativeArgs = std::vector<NativeValue>;
using NativeMethod = std::function<NativeValue(const NativeArgs& args)>;

// what() is "[NativeBridge] " followed by the message, which names the class and method.
class NativeBridgeException : public std::exception {
public:
    NativeBridgeException(std::string className, std::string methodName, std::string message);
    const char* what() const noexcept override { return m_what.c_str(); }
    const std::string& className() const { return m_className; }
    const std::string& methodName() const { return m_methodName; }
    const std::string& message() const { return m_message; }

private:
    std::string m_className;
    std::string m_methodName;
    std::string m_message;
    std::string m_what;
};

using NativeFieldSetter = std::function<void(const NativeValue& value)>;

// The methods and assignable fields of one simulated native object; its state
// lives in what they capture.
class NativeObjectHandler {
public:
    NativeObjectHandler& Method(std::string name, NativeMethod method);
    const NativeMethod* Find(std::string_view name) const;
    NativeObjectHandler& Field(std::string name, NativeFieldSetter setter);
    const NativeFieldSetter* FindField(std::string_view name) const;

private:
    std::map<std::string, NativeMethod, std::less<>> m_methods;
    std::map<std::string, NativeFieldSetter, std::less<>> m_fields;
};

// A simulated native class: static methods and, if it can be instantiated, a constructor.
class NativeClassHandler {
public:
    using Constructor = std::function<NativeObjectHandler(const NativeArgs& args)>;

    NativeClassHandler& Static(std::string name, NativeMethod method);
    NativeClassHandler& SetConstructor(Constructor construct);
    const NativeMethod* FindStatic(std::string_view name) const;
    const Constructor& constructor() const { return m_construct; }

private:
    std::map<std::string, NativeMethod, std::less<>> m_statics;
    Constructor m_construct;
};

namespace detail {
struct NativeInstance {
    std::string className;
    NativeObjectHandler methods;
};
} // namespace detail

// An object made by NewObject; copies refer to the same object, which lives while a
// copy does (also after its class is unregistered). Copies compare equal.
class NativeObject {
public:
    NativeObject() = default;
    explicit operator bool() const { return m_instance != nullptr; }
    const std::string& className() const;
    friend bool operator==(const NativeObject& a, const NativeObject& b) { return a.m_instance == b.m_instance; }

private:
    friend class NativeBridge;
    friend class NativeValue;
    std::shared_ptr<const detail::NativeInstance> m_instance;
};

inline NativeValue::NativeValue(const NativeObject& object) {
    if (object.m_instance) m_data = object.m_instance;
}

class NativeBridge {
public:
    using Receiver = std::function<void(const std::string& argument)>;

    // Replaces an earlier handler of the same class.
    static void RegisterClass(std::string className, NativeClassHandler handler);
    static bool UnregisterClass(std::string_view className);
    static bool HasClass(std::string_view className);

    static NativeValue CallStatic(std::string_view className, std::string_view method, const NativeArgs& args = {});
    template <class T>
    static T CallStatic(std::string_view className, std::string_view method, const NativeArgs& args = {}) {
        return Typed<T>(CallStatic(className, method, args), className, method);
    }
    // The result, or nullopt where CallStatic would throw.
    static std::optional<NativeValue> TryCallStatic(std::string_view className, std::string_view method,
                                                    const NativeArgs& args = {});

    static NativeObject NewObject(std::string_view className, const NativeArgs& args = {});
    static NativeValue Call(const NativeObject& object, std::string_view method, const NativeArgs& args = {});
    template <class T>
    static T Call(const NativeObject& object, std::string_view method, const NativeArgs& args = {}) {
        return Typed<T>(Call(object, method, args), object ? object.className() : std::string_view(), method);
    }

    // Assigns a field of a native object by name; an unknown field, or a setter
    // that refuses the value, throws.
    static void SetField(const NativeObject& object, std::string_view field, const NativeValue& value);

    // Plain native functions (the entry points of an iOS plug-in), by name.
    // Registering replaces an earlier function of that name.
    static void RegisterFunction(std::string name, NativeMethod function);
    static bool UnregisterFunction(std::string_view name);
    static bool HasFunction(std::string_view name);
    static NativeValue CallFunction(std::string_view name, const NativeArgs& args = {});
    template <class T>
    static T CallFunction(std::string_view name, const NativeArgs& args = {}) {
        return Typed<T>(CallFunction(name, args), {}, name);
    }

    // Queues a message for the main thread; callable from any thread.
    static void SendMessage(std::string objectName, std::string methodName, std::string argument);
    // Receivers of one name run in registration order. The connection unregisters.
    static Connection RegisterReceiver(std::string objectName, std::string methodName, Receiver receiver);
    // Delivers the messages queued so far (those sent while delivering wait for the
    // next call); a message nobody receives is logged and dropped. Main thread only.
    // Returns the number of messages taken from the queue.
    static size_t DeliverPending();
    static size_t PendingCount();

    // Drops every class, function, receiver and queued message.
    static void ResetForTests();

private:
    template <class T>
    static T Typed(const NativeValue& value, std::string_view className, std::string_view method) {
        try {
            return value.As<T>();
        } catch (const NativeBridgeException& e) {
            throw NativeBridgeException(std::string(className), std::string(method),
                                        "result of " + std::string(className) + "." + std::string(method) + ": " +
                                            e.message());
        }
    }
};

template <class T>
T NativeValue::As() const {
    if constexpr (std::is_same_v<T, NativeValue>) {
        return *this;
    } else if constexpr (std::is_same_v<T, bool>) {
        return AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = AsInt();
        if (!std::in_range<T>(v))
            throw NativeBridgeException({}, {}, "integer " + std::to_string(v) + " does not fit the result type");
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(AsDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AsString();
    } else if constexpr (std::is_same_v<T, Array>) {
        return AsArray();
    } else if constexpr (std::is_same_v<T, NativeObject>) {
        return AsObject();
    } else if constexpr (std::is_void_v<T>) {
        return;
    } else {
        static_assert(std::is_void_v<T>, "unsupported native result type");
    }
}

} // namespace engine
