#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "storage/TypeDescriptor.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/IBsonSerializer.h"
#include "storage/serialization/IJsonSerializer.h"
#include "storage/serialization/ISerializer.h"

// One-call operations on a file of the safe file system. Everything goes through
// the framed Save and Load (temporary file, backups, verification) except
// WriteAllBytes and ReadAllBytes, which read and write the raw file. Typed loads
// write into `result`, an object of `type`. Errors of the file system, the frame and
// the serializers pass through unchanged.
namespace Tessal::Common::Utility {

struct FileSystemExtensions {
    using ValueRef = Serialization::Parsing::ValueRef;

    static void WriteAllBytes(IFile& file, std::span<const uint8_t> bytes);
    // The whole raw file (an empty file gives no bytes); OverflowException above 2 GiB.
    static std::vector<uint8_t> ReadAllBytes(IFile& file);

    static void SaveRawData(IFile& file, std::span<const uint8_t> data);
    // Range errors name "offset" when it is negative, else "count"; nothing is written.
    static void SaveRawData(IFile& file, std::span<const uint8_t> data, int32_t offset, int32_t count);
    static std::vector<uint8_t> LoadRawData(IFile& file);

    // An absent value is an ArgumentNullException naming "data".
    static void SaveObject(IFile& file, ValueRef data, ISerializer& serializer);
    static void LoadObject(IFile& file, const storage::TypeDescriptor& type, ISerializer& serializer, void* result);

    // An absent value is saved as the JSON literal null.
    static void SaveJsonValue(IFile& file, ValueRef data, IJsonSerializer& serializer);
    static void LoadJsonValue(IFile& file, const storage::TypeDescriptor& type, IJsonSerializer& serializer,
                              void* result);

    // An absent value is an ArgumentNullException naming "data".
    static void SaveBsonObject(IFile& file, ValueRef data, IBsonSerializer& serializer);
    static void LoadBsonObject(IFile& file, const storage::TypeDescriptor& type, IBsonSerializer& serializer,
                               void* result);

    template <class T>
    static T LoadObject(IFile& file, ISerializer& serializer) {
        T result{};
        LoadObject(file, storage::TypeOf<T>(), serializer, &result);
        return result;
    }
    template <class T>
    static T LoadJsonValue(IFile& file, IJsonSerializer& serializer) {
        T result{};
        LoadJsonValue(file, storage::TypeOf<T>(), serializer, &result);
        return result;
    }
    template <class T>
    static T LoadBsonObject(IFile& file, IBsonSerializer& serializer) {
        T result{};
        LoadBsonObject(file, storage::TypeOf<T>(), serializer, &result);
        return result;
    }
};

} // namespace Tessal::Common::Utility
