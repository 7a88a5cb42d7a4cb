#include "storage/json/files/FileStringStorage.h"

#include <span>

namespace VARNOK::Components::Json {

using Tessal::Common::Utility::FileAccess;
using Tessal::Common::Utility::FileMode;
using Tessal::Common::Utility::FileStream;

namespace {
constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
}

std::unique_ptr<FileStream> FileStringStorage::CreateStream() const {
    return std::make_unique<FileStream>(_path, FileMode::OpenOrCreate, FileAccess::ReadWrite);
}

bool FileStringStorage::CanRead() {
    auto stream = CreateStream();
    bool canRead = stream->CanRead();
    stream->Dispose();
    return canRead;
}

bool FileStringStorage::Overwrite(const std::string& content) {
    auto stream = CreateStream();
    if (!stream->CanWrite()) return false;
    stream->SetLength(0);
    std::string bytes(reinterpret_cast<const char*>(kByteOrderMark), sizeof kByteOrderMark);
    bytes += content;
    bytes += '\n';
    stream->Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0,
                  static_cast<int32_t>(bytes.size()));
    stream->Flush();
    stream->Dispose();
    return true;
}

std::string FileStringStorage::Read() {
    auto stream = CreateStream();
    if (!stream->CanRead()) return {};
    stream->SetPosition(0);
    std::string text;
    uint8_t buffer[4096];
    for (;;) {
        int32_t read = stream->Read(std::span<uint8_t>(buffer, sizeof buffer), 0, static_cast<int32_t>(sizeof buffer));
        if (read <= 0) break;
        text.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(read));
    }
    stream->Dispose();
    if (text.size() >= 3 && std::equal(text.begin(), text.begin() + 3, reinterpret_cast<const char*>(kByteOrderMark)))
        text.erase(0, 3);
    return text;
}

} // namespace VARNOK::Components::Json
