// libFuzzer target: arbitrary bytes as the cloud record file of a save folder,
// loaded by the save game as at start-up. The first byte picks whether the bytes
// are the whole file or the payload of a sound integrity frame, so that the
// record reader is reached as often as the frame check. Nothing may escape the
// load, the file is either read, moved aside or held back, and a record that
// loaded is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "startup/records/Globals.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/files/StreamExtensions.h"
#include "storage/save/files/SaveGame.h"
#include "storage/serialization/BsonSerializerExtensions.h"

namespace {

namespace fs = std::filesystem;
using namespace Tessal::Common::Utility;

// In memory where there is a memory file system. The name is never freed, so the
// clean-up at exit can still read it.
const fs::path& Folder() {
    static const fs::path* folder = [] {
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/save-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(Folder()); });
        return new fs::path(pattern);
    }();
    return *folder;
}

void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<uint8_t> Framed(std::span<const uint8_t> payload) {
    MemoryStream frame;
    StreamExtensions::WriteTamperProofData(&frame, [&](Stream& s) { s.Write(payload); });
    return frame.ToArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // every damaged file is logged
    engine::PlayerPrefs::SetStorageFolder((Folder() / "prefs").string());
#ifndef RUNNER_RELEASE_BUILD
    Globals::DEBUG = false; // a release build has it false already, as a constant
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fs::path save = Folder() / "Save";
    fs::remove_all(save);
    fs::create_directories(save);
    const std::span<const uint8_t> rest(data + 1, size - 1);
    WriteFile(save / "cloud", (data[0] & 1) ? Framed(rest) : std::vector<uint8_t>(rest.begin(), rest.end()));

    int readFailures = 0;
    SaveGame game(
        SafeFileSystem::Create(save.string(), std::nullopt, 5), "local", "cloud",
        [&](DataFileType type) { readFailures += type == DataFileType::CloudData; }, nullptr);
    game.Load(); // never throws: a throw ends the run as a finding
    const bool read = readFailures == 0;
    const bool movedAside = fs::exists(save / "cloud.damaged");
    const bool heldBack = game.cloudFile().heldBack();
    if (read == (movedAside || heldBack) || (movedAside && heldBack)) __builtin_trap();
    if (!read) return 0;

    Tessal::Common::Serialization::TessalSerializer serializer;
    const std::vector<uint8_t> bytes = BsonSerializerExtensions::ToBson(serializer, game.cloud());
    const auto back = BsonSerializerExtensions::FromBson<Data::Save::Internal::CloudData>(serializer, bytes);
    if (BsonSerializerExtensions::ToBson(serializer, back) != bytes) __builtin_trap();
    return 0;
}
