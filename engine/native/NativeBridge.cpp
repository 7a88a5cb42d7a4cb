/*
 * Routes calls made by name to registered C++ handlers, and carries text messages to registered
 * receivers. A call looks up its handler, runs it at once on the caller's thread and reports
 * failure as a NativeBridgeException that names the class and method. Messages take a slower path:
 * SendMessage only queues them, and DeliverPending later runs the receivers on whichever thread
 * calls it. The registries and the queue are process-wide, each with its own mutex, and no mutex
 * is held while a handler or receiver runs, so these may call back into the bridge.
 */
#include "engine/native/NativeBridge.h"

#include "engine/loop/Debug.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine {

// The switch has no default, so compilers can warn when a new kind is left out. The final return
// covers values outside the enumeration.
const char* NativeKindName(NativeValue::Kind kind) {
    switch (kind) {
    case NativeValue::Kind::Null:
        return "null";
    case NativeValue::Kind::Bool:
        return "bool";
    case NativeValue::Kind::Int:
        return "int";
    case NativeValue::Kind::Double:
        return "double";
    case NativeValue::Kind::String:
        return "string";
    case NativeValue::Kind::Array:
        return "array";
    case NativeValue::Kind::Object:
        return "object";
    }
    return "unknown";
}

// Leaves the class and method names empty because a value does not know which call is reading it.
// Invoke recognises the empty names and fills them in. It always throws, so the typed reads below
// need no return after it.
void NativeValue::ThrowKind(const char* wanted) const {
    throw NativeBridgeException({}, {}, std::string("expected ") + wanted + ", got " + NativeKindName(kind()));
}

// No conversion is made: an int 1 is not accepted as true.
bool NativeValue::AsBool() const {
    if (const bool* b = std::get_if<bool>(&m_data)) return *b;
    ThrowKind("bool");
}

// A double is refused even when it is whole, so nothing is truncated unnoticed.
int64_t NativeValue::AsInt() const {
    if (const int64_t* i = std::get_if<int64_t>(&m_data)) return *i;
    ThrowKind("int");
}

// The one read that converts: an int is widened, and beyond 2^53 it may be rounded to the nearest
// double.
double NativeValue::AsDouble() const {
    if (const double* d = std::get_if<double>(&m_data)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(&m_data)) return static_cast<double>(*i);
    ThrowKind("double");
}

// Null becomes an empty object, not an error, so callers test the result before use. Otherwise the
// new object shares ownership of the same instance.
NativeObject NativeValue::AsObject() const {
    NativeObject object;
    if (const auto* instance = std::get_if<std::shared_ptr<const detail::NativeInstance>>(&m_data)) {
        object.m_instance = *instance;
        return object;
    }
    if (IsNull()) return object;
    ThrowKind("object");
}

// The reference points into this value, so it is good only while the value lives and keeps its
// content. Copy the string when reading from a temporary result.
const std::string& NativeValue::AsString() const {
    if (const std::string* s = std::get_if<std::string>(&m_data)) return *s;
    ThrowKind("string");
}

const NativeValue::Array& NativeValue::AsArray() const {
    if (const Array* a = std::get_if<Array>(&m_data)) return *a;
    ThrowKind("array");
}

// m_what is built from m_message, since the message parameter has already been moved from. This
// relies on m_message being declared before m_what.
NativeBridgeException::NativeBridgeException(std::string className, std::string methodName, std::string message)
    : m_className(std::move(className)), m_methodName(std::move(methodName)), m_message(std::move(message)),
      m_what("[NativeBridge] " + m_message) {}

namespace {

// The entry under the name, or none.
template <class Map>
const typename Map::mapped_type* FindIn(const Map& entries, std::string_view name) {
    // Looks up by string_view without building a string, so the map must support transparent
    // lookup. The pointer returned stays valid only while the entry remains in the map.
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

} // namespace

// Registering a name again replaces the earlier method. Returning the handler lets registrations
// be chained.
NativeObjectHandler& NativeObjectHandler::Method(std::string name, NativeMethod method) {
    m_methods.insert_or_assign(std::move(name), std::move(method));
    return *this;
}

const NativeMethod* NativeObjectHandler::Find(std::string_view name) const {
    return FindIn(m_methods, name);
}

// Fields have their own map, so a field and a method may share a name.
NativeObjectHandler& NativeObjectHandler::Field(std::string name, NativeFieldSetter setter) {
    m_fields.insert_or_assign(std::move(name), std::move(setter));
    return *this;
}

const NativeFieldSetter* NativeObjectHandler::FindField(std::string_view name) const {
    return FindIn(m_fields, name);
}

NativeClassHandler& NativeClassHandler::Static(std::string name, NativeMethod method) {
    m_statics.insert_or_assign(std::move(name), std::move(method));
    return *this;
}

// Without a constructor the class offers only static methods, and NewObject refuses it.
NativeClassHandler& NativeClassHandler::SetConstructor(Constructor construct) {
    m_construct = std::move(construct);
    return *this;
}

const NativeMethod* NativeClassHandler::FindStatic(std::string_view name) const {
    return FindIn(m_statics, name);
}

// Returns a reference, so an empty object needs a string that outlives the call; the static one
// serves.
const std::string& NativeObject::className() const {
    static const std::string kNone;
    return m_instance ? m_instance->className : kNone;
}

namespace {

// Handlers by name; a call holds its handler, so unregistering one mid-call is harmless.
template <class Handler>
class Registry {
public:
    void Add(std::string name, Handler handler) {
        // Built before the lock is taken to keep the locked part short. Replacing a name swaps the
        // pointer only, so a call already running keeps the old handler.
        auto shared = std::make_shared<const Handler>(std::move(handler));
        std::lock_guard lock(m_mutex);
        m_byName.insert_or_assign(std::move(name), std::move(shared));
    }
    bool Remove(std::string_view name) {
        std::lock_guard lock(m_mutex);
        // This map uses the default hash, which has no string_view lookup, hence the temporary
        // string.
        return m_byName.erase(std::string(name)) > 0;
    }
    // The shared pointer is copied under the lock, and that copy keeps the handler alive after the
    // lock is released.
    std::shared_ptr<const Handler> Find(std::string_view name) {
        std::lock_guard lock(m_mutex);
        auto it = m_byName.find(std::string(name));
        return it == m_byName.end() ? nullptr : it->second;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_byName.clear();
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const Handler>> m_byName;
};

// A function-local static is created on first use, and thread-safely, so registration works even
// from other static initialisers.
Registry<NativeClassHandler>& Classes() {
    static Registry<NativeClassHandler> registry;
    return registry;
}

Registry<NativeMethod>& Functions() {
    static Registry<NativeMethod> registry;
    return registry;
}

// Held by shared pointer because a delivery in progress may still list an entry that has been
// disconnected.
struct ReceiverEntry {
    uint64_t id;
    std::string objectName;
    std::string methodName;
    NativeBridge::Receiver fn;
    bool active = true; // cleared on disconnect; read under the registry lock
};

// The mutex guards the id counter, the list and the active flag of its entries.
struct ReceiverRegistry : detail::EventStateBase {
    std::mutex mutex;
    uint64_t nextId = 0;
    std::vector<std::shared_ptr<ReceiverEntry>> entries;

    void Disconnect(uint64_t id) override {
        std::lock_guard lock(mutex);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->id == id; });
        // An unknown id is ignored, so disconnecting twice, or after a reset, does nothing.
        if (it == entries.end()) return;
        (*it)->active = false;
        entries.erase(it);
    }
    // Takes the mutex itself, so it must not be called with that mutex held, as std::mutex is not
    // recursive.
    bool IsActive(const ReceiverEntry& entry) {
        std::lock_guard lock(mutex);
        return entry.active;
    }
};

// Shared so that connections can outlive a reset harmlessly.
const std::shared_ptr<ReceiverRegistry>& Receivers() {
    static const std::shared_ptr<ReceiverRegistry> registry = std::make_shared<ReceiverRegistry>();
    return registry;
}

struct Message {
    std::string objectName;
    std::string methodName;
    std::string argument;
};

struct MessageQueue {
    std::mutex mutex; // SendMessage comes from any thread
    std::vector<Message> pending;
};

MessageQueue& Queue() {
    static MessageQueue queue;
    return queue;
}

// method serves only the error text. The caller must keep the returned pointer while it uses
// anything found inside the handler.
std::shared_ptr<const NativeClassHandler> RequireClass(std::string_view className, std::string_view method) {
    auto handler = Classes().Find(className);
    if (!handler)
        throw NativeBridgeException(std::string(className), std::string(method),
                                    "unknown native class \"" + std::string(className) + "\" (calling \"" +
                                        std::string(method) + "\")");
    return handler;
}

// Runs a handler's function, turning whatever it throws into a NativeBridgeException.
template <class F>
auto Invoke(std::string_view className, std::string_view method, F&& call) {
    // A plain function has no class.
    const auto label = [&] {
        // Gives "Class.method" for class and object calls, and just the name for plain functions.
        return className.empty() ? std::string(method) : std::string(className) + "." + std::string(method);
    };
    try {
        return call();
    } catch (const NativeBridgeException& e) {
        // A typed read inside the handler knows no names; the call does.
        if (!e.className().empty() || !e.methodName().empty()) throw;
        // Reached only when both names are empty. Reading a string as an int inside Foo.bar gives
        // "Foo.bar failed: expected int, got string". Using message() and not what() avoids a
        // second "[NativeBridge]" prefix.
        throw NativeBridgeException(std::string(className), std::string(method), label() + " failed: " + e.message());
    } catch (const std::exception& e) {
        throw NativeBridgeException(std::string(className), std::string(method), label() + " failed: " + e.what());
    } catch (...) {
        throw NativeBridgeException(std::string(className), std::string(method),
                                    label() + " failed with an unknown exception");
    }
}

} // namespace

void NativeBridge::RegisterClass(std::string className, NativeClassHandler handler) {
    Classes().Add(std::move(className), std::move(handler));
}

// Objects already created keep working, because they carry their own methods and Call does not
// consult this registry.
bool NativeBridge::UnregisterClass(std::string_view className) {
    return Classes().Remove(className);
}

// Tells the state at this moment only; another thread may change it before the next call.
bool NativeBridge::HasClass(std::string_view className) {
    return Classes().Find(className) != nullptr;
}

NativeValue NativeBridge::CallStatic(std::string_view className, std::string_view method, const NativeArgs& args) {
    auto handler = RequireClass(className, method);
    // fn points into the handler's map, so the local shared pointer above must last until the call
    // returns.
    const NativeMethod* fn = handler->FindStatic(method);
    if (!fn)
        throw NativeBridgeException(std::string(className), std::string(method),
                                    "native class \"" + std::string(className) + "\" has no static method \"" +
                                        std::string(method) + "\"");
    return Invoke(className, method, [&] { return (*fn)(args); });
}

// An unknown class, a missing method and a failing handler all give nullopt. A method that
// succeeds and returns null gives an engaged optional holding a null value, so the two cases can
// be told apart.
std::optional<NativeValue> NativeBridge::TryCallStatic(std::string_view className, std::string_view method,
                                                       const NativeArgs& args) {
    try {
        return CallStatic(className, method, args);
    } catch (const NativeBridgeException&) {
        return std::nullopt;
    }
}

// "<init>" takes the place of a method name in errors from construction.
NativeObject NativeBridge::NewObject(std::string_view className, const NativeArgs& args) {
    auto handler = RequireClass(className, "<init>");
    if (!handler->constructor())
        throw NativeBridgeException(std::string(className), "<init>",
                                    "native class \"" + std::string(className) + "\" cannot be instantiated");
    auto instance = std::make_shared<detail::NativeInstance>();
    instance->className = std::string(className);
    // The constructor function returns the method and field table of this one object, so two
    // objects of a class can hold separate state. If it throws, no object is created.
    instance->methods = Invoke(className, "<init>", [&] { return handler->constructor()(args); });
    NativeObject object;
    object.m_instance = std::move(instance);
    return object;
}

NativeValue NativeBridge::Call(const NativeObject& object, std::string_view method, const NativeArgs& args) {
    if (!object)
        throw NativeBridgeException({}, std::string(method),
                                    "calling \"" + std::string(method) + "\" on an empty native object");
    const std::string& className = object.className();
    // The method comes from the instance, not from the registered class, and the pointer is good
    // as long as the instance lives.
    const NativeMethod* fn = object.m_instance->methods.Find(method);
    if (!fn)
        throw NativeBridgeException(className, std::string(method),
                                    "native object of class \"" + className + "\" has no method \"" +
                                        std::string(method) + "\"");
    return Invoke(className, method, [&] { return (*fn)(args); });
}

// Failures carry the field name where calls carry the method name.
void NativeBridge::SetField(const NativeObject& object, std::string_view field, const NativeValue& value) {
    if (!object)
        throw NativeBridgeException({}, std::string(field),
                                    "setting field \"" + std::string(field) + "\" of an empty native object");
    const std::string& className = object.className();
    const NativeFieldSetter* setter = object.m_instance->methods.FindField(field);
    if (!setter)
        throw NativeBridgeException(className, std::string(field),
                                    "native object of class \"" + className + "\" has no field \"" +
                                        std::string(field) + "\"");
    Invoke(className, field, [&] { (*setter)(value); });
}

// Functions are kept apart from classes, so the same name may be used for both.
void NativeBridge::RegisterFunction(std::string name, NativeMethod function) {
    Functions().Add(std::move(name), std::move(function));
}

bool NativeBridge::UnregisterFunction(std::string_view name) {
    return Functions().Remove(name);
}

bool NativeBridge::HasFunction(std::string_view name) {
    return Functions().Find(name) != nullptr;
}

NativeValue NativeBridge::CallFunction(std::string_view name, const NativeArgs& args) {
    std::shared_ptr<const NativeMethod> function = Functions().Find(name);
    if (!function)
        throw NativeBridgeException({}, std::string(name), "unknown native function \"" + std::string(name) + "\"");
    // The empty class name makes errors show the function name alone.
    return Invoke({}, name, [&] { return (*function)(args); });
}

// Returns without running a receiver, so the sender learns nothing about delivery. Messages keep
// the order in which they were queued.
void NativeBridge::SendMessage(std::string objectName, std::string methodName, std::string argument) {
    MessageQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(Message{std::move(objectName), std::move(methodName), std::move(argument)});
}

Connection NativeBridge::RegisterReceiver(std::string objectName, std::string methodName, Receiver receiver) {
    const auto& registry = Receivers();
    std::lock_guard lock(registry->mutex);
    // Ids start at 1 and are not reused. Several receivers may register the same pair of names,
    // and a message reaches them in order of registration.
    uint64_t id = ++registry->nextId;
    registry->entries.push_back(std::make_shared<ReceiverEntry>(
        ReceiverEntry{id, std::move(objectName), std::move(methodName), std::move(receiver)}));
    return Connection(registry, id);
}

size_t NativeBridge::DeliverPending() {
    std::vector<Message> messages;
    {
        MessageQueue& queue = Queue();
        std::lock_guard lock(queue.mutex);
        // Takes the whole batch and releases the lock before delivery. A message sent by a
        // receiver therefore waits for the next call, which prevents both a deadlock and an
        // endless loop.
        messages.swap(queue.pending);
    }
    const auto& registry = Receivers();
    std::vector<std::shared_ptr<ReceiverEntry>> targets;
    for (const Message& message : messages) {
        targets.clear();
        {
            // Matching is done afresh for each message, so a receiver added while handling one
            // message can get later ones from the same batch. The lock ends before any receiver
            // runs, leaving receivers free to connect and disconnect.
            std::lock_guard lock(registry->mutex);
            for (const auto& entry : registry->entries)
                if (entry->objectName == message.objectName && entry->methodName == message.methodName)
                    targets.push_back(entry);
        }
        if (targets.empty()) {
            Debug::LogWarning("[NativeBridge] No receiver for \"" + message.methodName + "\" on \"" +
                              message.objectName + "\"; message dropped");
            continue;
        }
        for (const auto& target : targets) {
            // A receiver removed by an earlier one in this delivery is not called.
            if (!registry->IsActive(*target)) continue;
            try {
                target->fn(message.argument);
            } catch (const std::exception& e) {
                // A throwing receiver is logged and the remaining receivers and messages are still
                // served.
                Debug::LogException(e);
            } catch (...) {
                Debug::LogError("[NativeBridge] Receiver of \"" + message.methodName + "\" on \"" + message.objectName +
                                "\" threw an unknown exception");
            }
        }
    }
    // Counts messages taken from the queue, including those dropped for want of a receiver.
    return messages.size();
}

size_t NativeBridge::PendingCount() {
    MessageQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    return queue.pending.size();
}

// The locks are taken one after another, not nested, so there is no lock order to respect.
void NativeBridge::ResetForTests() {
    Classes().Clear();
    Functions().Clear();
    {
        std::lock_guard lock(Queue().mutex);
        Queue().pending.clear();
    }
    const auto& registry = Receivers();
    std::lock_guard lock(registry->mutex);
    // Clearing the flags makes a delivery in progress skip these entries. nextId is left alone, so
    // a connection from before the reset cannot match a receiver registered after it.
    for (const auto& entry : registry->entries)
        entry->active = false;
    registry->entries.clear();
}

} // namespace engine
