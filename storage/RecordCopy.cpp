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
    // A record's fields that can hold a shared pointer, worked out once: a walk over
    // many records of one type then asks once per record, not once per field.
    const std::vector<const FieldInfo*>& HoldingFields(const TypeDescriptor& record) {
        std::lock_guard lock(m_mutex);
        auto [entry, added] = m_holdingFields.try_emplace(&record);
        if (added) {
            for (const FieldInfo& field : record.Record().fields)
                if (!field.isStatic && Find(*field.type)) entry->second.push_back(&field);
        }
        return entry->second;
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
    // The types a value of `type` is made of directly.
    template <class F>
    static void ForEachPart(const TypeDescriptor& type, F&& visit) {
        switch (type.kind) {
        case TypeKind::Optional:
        case TypeKind::List:
        case TypeKind::Set:
        case TypeKind::Map:
            visit(*type.element);
            break;
        case TypeKind::Record:
            for (const FieldInfo& field : type.Record().fields)
                if (!field.isStatic) visit(*field.type);
            break;
        default:
            break;
        }
    }

    // Worked out over every type not yet known that `type` reaches, all at once: types
    // that hold each other through lists hold a pointer when any of them does, which a
    // walk that stops at the first repeat would miss for the ones met first.
    bool Find(const TypeDescriptor& type) {
        if (auto known = m_known.find(&type); known != m_known.end()) return known->second;
        std::vector<const TypeDescriptor*> reached{&type};
        std::unordered_map<const TypeDescriptor*, bool> holds{{&type, false}};
        for (size_t i = 0; i < reached.size(); ++i)
            ForEachPart(*reached[i], [&](const TypeDescriptor& part) {
                if (!m_known.contains(&part) && holds.try_emplace(&part, false).second) reached.push_back(&part);
            });
        for (bool changed = true; changed;) {
            changed = false;
            for (const TypeDescriptor* next : reached) {
                bool& mine = holds[next];
                if (mine) continue;
                bool any = next->kind == TypeKind::Pointer || next->kind == TypeKind::Dynamic;
                ForEachPart(*next, [&](const TypeDescriptor& part) {
                    auto known = m_known.find(&part);
                    any = any || (known != m_known.end() ? known->second : holds[&part]);
                });
                if (any) mine = changed = true;
            }
        }
        for (const auto& [reachedType, holding] : holds)
            m_known.emplace(reachedType, holding);
        return holds[&type];
    }

    std::mutex m_mutex;
    std::unordered_map<const TypeDescriptor*, bool> m_known;
    std::unordered_set<const TypeDescriptor*> m_prepared;
    // Node-based: an entry handed out stays where it is as others are added.
    std::unordered_map<const TypeDescriptor*, std::vector<const FieldInfo*>> m_holdingFields;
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

// The fields of the record last walked on this thread: a list of records asks for
// the same table again and again.
const std::vector<const FieldInfo*>& HoldingFields(const TypeDescriptor& record) {
    thread_local const TypeDescriptor* lastRecord = nullptr;
    thread_local const std::vector<const FieldInfo*>* lastFields = nullptr;
    if (lastRecord != &record) {
        lastFields = &Kinds().HoldingFields(record);
        lastRecord = &record;
    }
    return *lastFields;
}

// `type` is known to be able to hold a shared pointer. An optional's, list's or
// map's element then can too: their elements are walked without asking again.
void WalkHolding(const TypeDescriptor& type, void* object) {
    switch (type.kind) {
    case TypeKind::Pointer:
        UnsharePointer(type, object);
        return;
    case TypeKind::Optional:
        if (type.hasValue(object)) WalkHolding(*type.element, type.value(object));
        return;
    case TypeKind::List: {
        const size_t count = type.size(object);
        for (size_t i = 0; i < count; ++i)
            WalkHolding(*type.element, type.at(object, i));
        return;
    }
    case TypeKind::Map: {
        // The copy is ours: its values may be changed in place.
        const TypeDescriptor& element = *type.element;
        type.forEach(
            object,
            [](void* ctx, const void*, const void* value) {
                WalkHolding(*static_cast<const TypeDescriptor*>(ctx), const_cast<void*>(value));
            },
            const_cast<TypeDescriptor*>(&element));
        return;
    }
    case TypeKind::Set:
        if (type.size(object) > 0)
            throw InvalidOperationException("A set of " + type.element->fullName + " holds shared values.");
        return;
    case TypeKind::Record:
        for (const FieldInfo* field : HoldingFields(type))
            WalkHolding(*field->type, field->Address(object));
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

void Walk(const TypeDescriptor& type, void* object) {
    // Asked once per pointee: a map of shared records asks for one type each time.
    thread_local const TypeDescriptor* lastType = nullptr;
    thread_local bool lastHolds = false;
    if (lastType != &type) {
        lastHolds = Kinds().MayHold(type);
        lastType = &type;
    }
    if (lastHolds) WalkHolding(type, object);
}

} // namespace

void Unshare(const TypeDescriptor& type, void* object) {
    Walk(type, object);
}

void PrepareCopies(const TypeDescriptor& type) {
    Kinds().Prepare(type);
}

} // namespace storage
