// libFuzzer target: arbitrary bytes as a slot file and as the binary dictionaries
// slot payloads are made of. A slot file that passes its check loads as what the
// writer would store; a dictionary reads the same from a seekable and a
// forward-only stream, and what the reader returns is written and read back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/loop/Debug.h"
#include "fuzz/ForwardOnlyStream.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"

namespace fuzzslot {

enum class Kind : int32_t { Coins = 0, Keys = 1, Boards = 2 };
BOOST_DESCRIBE_ENUM(Kind, Coins, Keys, Boards)

} // namespace fuzzslot

namespace {

using namespace Tessal::Common::Utility;
using fuzzslot::Kind;

// Files go to memory where there is a memory file system. The name is never
// freed, so the clean-up at exit can still read it.
const std::string& Folder() {
    static const std::string* folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        auto* pattern = new std::string(base + "/slot-fuzz-XXXXXX");
        if (!::mkdtemp(pattern->data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return pattern;
    }();
    return *folder;
}

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

template <class Read>
auto Both(std::span<const uint8_t> bytes, Read read) {
    using Result = decltype(read(std::declval<BinaryReader&>()));
    auto attempt = [&](Stream& stream) -> std::optional<Result> {
        BinaryReader reader(stream);
        try {
            return read(reader);
        } catch (const IOException&) {
            return std::nullopt;
        }
    };
    MemoryStream seekable(std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
    fuzzsupport::ForwardOnlyStream forward(bytes, 7);
    std::optional<Result> a = attempt(seekable);
    std::optional<Result> b = attempt(forward);
    if (a != b) __builtin_trap();
    return a;
}

void Dictionaries(std::span<const uint8_t> bytes) {
    if (auto texts = Both(bytes, [](BinaryReader& r) { return FileUtil::ReadStringStringDictionary(r); })) {
        MemoryStream out;
        BinaryWriter writer(out);
        FileUtil::WriteStringStringDictionary(writer, *texts);
        MemoryStream in(out.ToArray(), false);
        BinaryReader reader(in);
        if (FileUtil::ReadStringStringDictionary(reader) != *texts) __builtin_trap();
    }
    if (auto counts = Both(bytes, [](BinaryReader& r) { return FileUtil::ReadEnumIntDictionary<Kind>(r); })) {
        MemoryStream out;
        BinaryWriter writer(out);
        FileUtil::WriteEnumIntDictionary<Kind>(writer, *counts);
        MemoryStream in(out.ToArray(), false);
        BinaryReader reader(in);
        if (FileUtil::ReadEnumIntDictionary<Kind>(reader) != *counts) __builtin_trap();
    }
    (void)Both(bytes, [](BinaryReader& r) { return FileUtil::ReadEnumStringDictionary<Kind>(r); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // the readers log what they skip
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Dictionaries(bytes);

    // The same bytes as a slot file, with and without a secret.
    const std::string path = Folder() + "/slot";
    WriteFile(path, bytes);
    for (std::string_view secret : {std::string_view(), std::string_view("fuzz secret")}) {
        std::vector<uint8_t> secretBytes(secret.begin(), secret.end());
        std::optional<std::vector<uint8_t>> payload = FileUtil::TryLoadFile(path, secretBytes);
        std::optional<std::vector<uint8_t>> loaded;
        try {
            loaded = FileUtil::Load(path, secret);
        } catch (const IOException&) {
        }
        if (payload != loaded) __builtin_trap();
        if (!payload) continue;
        Dictionaries(*payload);
        // What verifies is what the writer stores for that payload (bytes after it are
        // not looked at).
        const std::string again = Folder() + "/again";
        FileUtil::Save(again, *payload, secret);
        const std::vector<uint8_t> stored = FileUtil::ReadAllBytes(again);
        if (stored.size() > bytes.size() || !std::equal(stored.begin(), stored.end(), bytes.begin())) __builtin_trap();
        std::filesystem::remove(again);
    }
    return 0;
}
