/*
 * Saves and loads byte arrays, JSON values and BSON objects through an IFile with a single call.
 * Most methods pass a callback to the file's Save or LoadAs, which supplies the stream;
 * SaveThrough and LoadThrough also put a writer or reader between the stream and the serializer.
 * The callbacks capture locals by reference, so they count on running before Save or LoadAs
 * returns.
 */
#include "storage/files/FileSystemExtensions.h"

#include "storage/Exceptions.h"
#include "storage/files/StreamExtensions.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/TextReader.h"
#include "storage/io/TextWriter.h"

#include <limits>

namespace Tessal::Common::Utility {

namespace {

// Saves through a Writer over the file's stream, flushed once `write` is done.
template <class Writer, class Write>
void SaveThrough(IFile& file, Write write) {
    file.Save([&](Stream& stream) {
        Writer writer(stream);
        write(writer);
        // Whatever the writer still holds has to reach the stream before the callback returns, as
        // the writer ends there.
        writer.Flush();
    });
}

// Loads through a Reader over the file's stream.
template <class Reader, class Read>
void LoadThrough(IFile& file, Read read) {
    file.LoadAs([&](Stream& stream) {
        Reader reader(stream);
        read(reader);
    });
}

} // namespace

void FileSystemExtensions::WriteAllBytes(IFile& file, std::span<const uint8_t> bytes) {
    auto stream = file.OpenWrite(true);
    stream->Write(bytes);
    stream->Dispose();
}

std::vector<uint8_t> FileSystemExtensions::ReadAllBytes(IFile& file) {
    auto stream = file.OpenRead();
    int64_t size = file.GetSize();
    // Checked before the buffer is allocated, so a file past 2,147,483,647 bytes costs no memory.
    if (size > std::numeric_limits<int32_t>::max()) throw OverflowException("File too large to read into one array.");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!bytes.empty()) StreamExtensions::ReadFully(*stream, bytes);
    stream->Dispose();
    return bytes;
}

void FileSystemExtensions::SaveRawData(IFile& file, std::span<const uint8_t> data) {
    file.Save([&](Stream& stream) { stream.Write(data); });
}

void FileSystemExtensions::SaveRawData(IFile& file, std::span<const uint8_t> data, int32_t offset, int32_t count) {
    if (offset < 0) throw ArgumentOutOfRangeException("offset");
    // Adding as size_t keeps large int32 values from overflowing. For 7 bytes, offset 3 with count
    // 4 passes and count 5 is refused; offset 7 with count 0 is an empty save.
    if (count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > data.size())
        throw ArgumentOutOfRangeException("count");
    SaveRawData(file, data.subspan(static_cast<size_t>(offset), static_cast<size_t>(count)));
}

std::vector<uint8_t> FileSystemExtensions::LoadRawData(IFile& file) {
    return file.LoadAs([](Stream& stream) { return StreamExtensions::ReadAllBytes(stream); });
}

void FileSystemExtensions::SaveObject(IFile& file, ValueRef data, ISerializer& serializer) {
    // Refused before Save is entered, so an absent value leaves the stored file alone.
    if (data.IsNone()) throw ArgumentNullException("data");
    file.Save([&](Stream& stream) { serializer.WriteObject(data, stream); });
}

void FileSystemExtensions::LoadObject(IFile& file, const storage::TypeDescriptor& type, ISerializer& serializer,
                                      void* result) {
    file.LoadAs([&](Stream& stream) { serializer.ReadObject(type, stream, true, result); });
}

void FileSystemExtensions::SaveJsonValue(IFile& file, ValueRef data, IJsonSerializer& serializer) {
    // An absent value is not refused here, unlike in SaveObject: it goes on to the serializer.
    SaveThrough<StreamWriter>(file, [&](StreamWriter& writer) { serializer.WriteJsonValue(data, writer); });
}

void FileSystemExtensions::LoadJsonValue(IFile& file, const storage::TypeDescriptor& type, IJsonSerializer& serializer,
                                         void* result) {
    LoadThrough<StreamReader>(file, [&](StreamReader& reader) { serializer.ReadJsonValue(type, reader, result); });
}

void FileSystemExtensions::SaveBsonObject(IFile& file, ValueRef data, IBsonSerializer& serializer) {
    // Tested here because SaveThrough would enter Save before the serializer sees the value.
    if (data.IsNone()) throw ArgumentNullException("data");
    SaveThrough<BinaryWriter>(file, [&](BinaryWriter& writer) { serializer.WriteBsonObject(data, writer); });
}

void FileSystemExtensions::LoadBsonObject(IFile& file, const storage::TypeDescriptor& type, IBsonSerializer& serializer,
                                          void* result) {
    LoadThrough<BinaryReader>(file, [&](BinaryReader& reader) { serializer.ReadBsonObject(type, reader, result); });
}

} // namespace Tessal::Common::Utility
