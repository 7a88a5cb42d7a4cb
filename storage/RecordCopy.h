#pragma once
#include "storage/TypeDescriptor.h"

// A copy of a described value that shares nothing with the original: records,
// lists, maps and optionals are copied as C++ copies them, and every shared
// pointer inside (at any depth) then gets an object of its own, of the pointee's
// run-time type, so that one thread may read the copy while another changes the
// original. A pointee of a run-time type never described is copied as the
// pointer's own type, which is all the serializers write of it. Copying a set whose elements hold shared pointers, a
// pointee whose run-time type has no descriptor that can copy it, or a dynamic value tree with lists, dictionaries or
// boxed objects is an InvalidOperationException (a dynamic value holding texts or numbers is fine).
namespace storage {

// Gives every shared pointer inside `object` (a value of `type`) an object of its own.
void Unshare(const TypeDescriptor& type, void* object);

// Does ahead, for every type a value of `type` can hold (through fields, lists, maps,
// optionals and the declared pointee types), what a copy would otherwise do the
// first time it meets one: the record's member table and whether it can hold a
// shared pointer. A copy made later then builds nothing, even of a part that was
// empty until then.
void PrepareCopies(const TypeDescriptor& type);

template <class T>
T DeepCopy(const T& value) {
    T copy = value;
    Unshare(TypeOf<T>(), &copy);
    return copy;
}

} // namespace storage
