#include "storage/RecordCopy.h"

#include "storage/Exceptions.h"
#include "storage/Value.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace storage {

namespace {

using Tessal::Common::Utility::InvalidOperationException;

// Whether a value of the type can hold a shared pointer anywhere inside; the walk
// skips what cannot. Worked out once per type, from any thread.
class PointerKinds {
public:
    bool MayHold(const TypeDescriptor& type) {
        std::lock_guard lock(m_mutex);
        return Find(type);
    }
    // Works out every type reachable from `type`, pointees included, once.
    void Prepare(const TypeDescriptor& type) {
        std::lock_guard lock(m_mutex);
        std::vector<const TypeDescriptor*> pending{&type};
        while (!pending.empty()) {
            const TypeDescriptor* next = pending.back();
            pending.pop_back();
            if (!m_prepared.insert(next).second) continue;
            Find(*next);
            if (next->element) pending.push_back(next->element);
            if (next->key) pending.push_back(next->key);
            if (next->kind == TypeKind::Record) {
                for (const FieldInfo& field : next->Record().fields)
                    if (!field.isStatic) pending.push_back(field.type);
            }
        }
    }

private:
    bool Find(const TypeDescriptor& type) {
        if (auto known = m_known.find(&type); known != m_known.end()) return known->second;
        // A record that holds itself through a list is no pointer by that path.
        m_known[&type] = false;
        bool holds = false;
        switch (type.kind) {
        case TypeKind::Pointer:
        case TypeKind::Dynamic:
            holds = true;
            break;
        case TypeKind::Optional:
        case TypeKind::List:
        case TypeKind::Set:
        case TypeKind::Map:
            holds = Find(*type.element);
            break;
        case TypeKind::Record:
            for (const FieldInfo& field : type.Record().fields)
                if (!field.isStatic && Find(*field.type)) holds = true;
            break;
        default:
            break;
        }
        m_known[&type] = holds;
        return holds;
    }

    std::mutex m_mutex;
    std::unordered_map<const TypeDescriptor*, bool> m_known;
    std::unordered_set<const TypeDescriptor*> m_prepared;
};

PointerKinds& Kinds() {
    static PointerKinds kinds;
    return kinds;
}

void Walk(const TypeDescriptor& type, void* object);

void UnsharePointer(const TypeDescriptor& type, void* pointer) {
    if (!type.value(pointer)) return;
    const TypeDescriptor* actual = type.dynamicType(pointer);
    const void* original = type.mostDerived(pointer);
    if (!actual || !actual->makeShared || !actual->copyAssign)
        throw InvalidOperationException("A shared " + (actual ? actual->fullName : type.element->fullName) +
                                        " cannot be copied.");
    std::shared_ptr<void> copy = actual->makeShared();
    actual->copyAssign(copy.get(), original);
    type.assignShared(pointer, copy, *actual);
    Walk(*actual, copy.get());
}

void Walk(const TypeDescriptor& type, void* object) {
    if (!Kinds().MayHold(type)) return;
    switch (type.kind) {
    case TypeKind::Pointer:
        UnsharePointer(type, object);
        return;
    case TypeKind::Optional:
        if (type.hasValue(object)) Walk(*type.element, type.value(object));
        return;
    case TypeKind::List: {
        const size_t count = type.size(object);
        for (size_t i = 0; i < count; ++i)
            Walk(*type.element, type.at(object, i));
        return;
    }
    case TypeKind::Map: {
        // The copy is ours: its values may be changed in place.
        const TypeDescriptor& element = *type.element;
        type.forEach(
            object,
            [](void* ctx, const void*, const void* value) {
                Walk(*static_cast<const TypeDescriptor*>(ctx), const_cast<void*>(value));
            },
            const_cast<TypeDescriptor*>(&element));
        return;
    }
    case TypeKind::Set:
        if (type.size(object) > 0)
            throw InvalidOperationException("A set of " + type.element->fullName + " holds shared values.");
        return;
    case TypeKind::Record:
        for (const FieldInfo& field : type.Record().fields)
            if (!field.isStatic) Walk(*field.type, field.Address(object));
        return;
    case TypeKind::Dynamic: {
        // Texts and numbers are values; lists, dictionaries and boxed objects are shared.
        const auto& value = *static_cast<const Value*>(object);
        if (value.IsList() || value.IsDict() || value.Kind() == ValueKind::Boxed)
            throw InvalidOperationException(
                "A dynamic value holding a list, dictionary or object cannot be copied apart.");
        return;
    }
    default:
        return;
    }
}

} // namespace

void Unshare(const TypeDescriptor& type, void* object) {
    Walk(type, object);
}

void PrepareCopies(const TypeDescriptor& type) {
    Kinds().Prepare(type);
}

} // namespace storage
