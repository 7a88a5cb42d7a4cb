#include "engine/resources/PlayerPrefs.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/resources/Json.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <variant>

// File format, version 1:
//   {"format": 1, "ints": {key: int32}, "floats": {key: number | "NaN" | "Infinity" | "-Infinity"},
//    "strings": {key: text}}
// A key appears in one section only. Later versions may add sections and must keep
// these three as they are, so an older build still reads what it knows; a file that
// breaks these rules is treated as damaged.
namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int64_t kFormat = 1;
constexpr uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct State {
    std::mutex mutex;
    std::string folderOverride;
    bool loaded = false;
    std::string folder; // resolved at load; empty keeps the values in memory only
    Values values;
    bool dirty = false;
    // prefs.json on disk is complete and valid, so it may become the backup. Read and
    // written by whoever writes the file: the writer thread, or a caller holding the
    // lock while the writer is idle.
    std::atomic<bool> mainFileGood = false;
    // Named once at load and the text written over in place, so that a save of
    // known keys takes nothing from the heap.
    std::string mainFile, tempFile, backupFile, backupStaging;
    std::string text;
    // The same names for the writer thread's jobs, shared without a copy.
    std::shared_ptr<const struct Paths> paths;
    // Entries made at load with room for a key, handed to keys set for the first time
    // (a player's first tutorial ends mid-run), so that a new key takes nothing from
    // the heap while they last.
    Values spares;
};

struct Paths {
    std::string folder, mainFile, tempFile, backupFile, backupStaging;
};

constexpr size_t kSpareEntries = 8;
constexpr size_t kSpareKeyRoom = 48;

void MakeSpares(Values& spares) {
    // Spares left from an earlier load keep their placeholder keys; the next free one
    // is tried until the set is full again.
    for (char placeholder = 0; spares.size() < kSpareEntries; ++placeholder) {
        std::string key(1, placeholder);
        key.reserve(kSpareKeyRoom);
        spares.try_emplace(std::move(key));
    }
}

State& Prefs() {
    static State state;
    return state;
}

fs::path MainFile(const std::string& folder) {
    return fs::path(folder) / PlayerPrefs::kFileName;
}
fs::path TempFile(const std::string& folder) {
    return fs::path(folder) / (std::string(PlayerPrefs::kFileName) + ".tmp");
}
fs::path BackupFile(const std::string& folder) {
    return fs::path(folder) / (std::string(PlayerPrefs::kFileName) + ".bak");
}

std::optional<float> FloatFromJson(const JsonValue& json) {
    if (json.IsNumber()) return json.GetFloat();
    if (const std::string* s = json.GetString()) {
        if (*s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (*s == "Infinity") return std::numeric_limits<float>::infinity();
        if (*s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// Plain printable ASCII is written as it is; anything else goes through the JSON
// writer for its escapes and its repair of broken UTF-8.
void AppendQuoted(std::string& out, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        out += Json::Quote(text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// The digits the JSON writer gives a float: the shortest text that reads back as the
// same float when read as a double, else the double's own digits.
void AppendFloat(std::string& out, float f) {
    if (std::isnan(f) || std::isinf(f)) {
        AppendQuoted(out, std::isnan(f) ? "NaN" : f > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char buffer[64];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, f);
    double back = 0;
    std::from_chars(buffer, r.ptr, back);
    if (static_cast<float>(back) != f) r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(f));
    out.append(buffer, r.ptr);
}

void AppendInt(std::string& out, int64_t i) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, i).ptr);
}

// The indented form of the JSON writer (two spaces) and a closing newline, written
// into `out` without building a document.
void Serialize(const Values& values, std::string& out) {
    out.clear();
    out += "{\n  \"format\": ";
    AppendInt(out, kFormat);
    const auto section = [&](const char* name, auto* typeTag) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        out += ",\n  \"";
        out += name;
        out += "\": {";
        bool first = true;
        for (const auto& [key, value] : values) {
            const T* v = std::get_if<T>(&value);
            if (!v) continue;
            out += first ? "\n    " : ",\n    ";
            first = false;
            AppendQuoted(out, key);
            out += ": ";
            if constexpr (std::is_same_v<T, int32_t>)
                AppendInt(out, *v);
            else if constexpr (std::is_same_v<T, float>)
                AppendFloat(out, *v);
            else
                AppendQuoted(out, *v);
        }
        out += first ? "}" : "\n  }";
    };
    section("ints", static_cast<int32_t*>(nullptr));
    section("floats", static_cast<float*>(nullptr));
    section("strings", static_cast<std::string*>(nullptr));
    out += "\n}\n";
}

// Values from the file's text, or the reason it is damaged.
std::variant<Values, std::string> Deserialize(const std::string& text) {
    JsonError error;
    std::optional<JsonValue> json = Json::Parse(text, &error);
    if (!json) return error.ToString();
    if (!json->IsObject()) return std::string("not an object");
    std::optional<int64_t> format = json->Find("format") ? json->Find("format")->GetInt64() : std::nullopt;
    if (!format || *format < 1) return std::string("no valid \"format\"");
    if (*format > kFormat)
        Debug::LogWarning("[PlayerPrefs] The preference file has format " + std::to_string(*format) +
                          "; reading the parts this version knows");

    Values values;
    // Each converter gives the typed value or nothing; it goes into the map in place.
    auto section = [&](const char* name, auto convert) -> std::optional<std::string> {
        const JsonValue* part = json->Find(name);
        if (!part) return std::nullopt;
        const JsonObject* object = part->GetObject();
        if (!object) return std::string("\"") + name + "\" is not an object";
        for (const auto& [key, item] : *object) {
            auto value = convert(item);
            if (!value) return "bad value for \"" + key + "\" in \"" + name + "\"";
            using T = typename decltype(value)::value_type;
            if (!values.try_emplace(key, std::in_place_type<T>, std::move(*value)).second)
                return "\"" + key + "\" appears twice";
        }
        return std::nullopt;
    };
    auto asInt = [](const JsonValue& item) -> std::optional<int32_t> {
        std::optional<int64_t> i = item.IsInteger() ? item.GetInt64() : std::nullopt;
        if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(*i);
    };
    auto asFloat = [](const JsonValue& item) { return FloatFromJson(item); };
    auto asString = [](const JsonValue& item) -> std::optional<std::string> {
        if (const std::string* s = item.GetString()) return *s;
        return std::nullopt;
    };
    if (auto bad = section("ints", asInt)) return *bad;
    if (auto bad = section("floats", asFloat)) return *bad;
    if (auto bad = section("strings", asString)) return *bad;
    return values;
}

struct ReadResult {
    enum Kind { Missing, Damaged, Ok } kind = Missing;
    Values values;
    std::string problem;
};

ReadResult ReadPrefsFile(const fs::path& file) {
    ReadResult result;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return result;
    result.kind = ReadResult::Damaged;
    if (!fs::is_regular_file(status)) {
        result.problem = "not a plain file";
        return result;
    }
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        result.problem = ec.message();
        return result;
    }
    if (size > kMaxFileBytes) {
        result.problem = "too large (" + std::to_string(size) + " bytes)";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        result.problem = "unreadable";
        return result;
    }
    auto parsed = Deserialize(text);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        result.problem = std::move(*problem);
        return result;
    }
    result.kind = ReadResult::Ok;
    result.values = std::move(std::get<Values>(parsed));
    return result;
}

// What a killed save left behind (a temporary, a backup's staging copy) goes at load,
// unless it is what the values were restored from: the next save replaces it. A link
// is removed as a link, its target untouched.
void RemoveStale(const State& s, bool keepTemp) {
    if (!keepTemp) ::unlink(s.tempFile.c_str());
    ::unlink(s.backupStaging.c_str());
}

void LoadFromFolder(State& s) {
    const fs::path main = MainFile(s.folder);
    ReadResult current = ReadPrefsFile(main);
    if (current.kind == ReadResult::Ok) {
        s.values = std::move(current.values);
        s.mainFileGood = true;
        RemoveStale(s, false);
        return;
    }
    if (current.kind == ReadResult::Damaged)
        Debug::LogWarning("[PlayerPrefs] " + main.string() + " is damaged (" + current.problem + ")");
    // A complete temporary file is newer than the backup: a save was cut before its rename.
    for (const fs::path& fallback : {TempFile(s.folder), BackupFile(s.folder)}) {
        ReadResult older = ReadPrefsFile(fallback);
        if (older.kind == ReadResult::Ok) {
            Debug::LogWarning("[PlayerPrefs] Restored the preferences from " + fallback.string());
            s.values = std::move(older.values);
            s.dirty = true;
            RemoveStale(s, fallback == TempFile(s.folder));
            return;
        }
        if (older.kind == ReadResult::Damaged)
            Debug::LogWarning("[PlayerPrefs] " + fallback.string() + " is damaged too (" + older.problem + ")");
    }
    if (current.kind == ReadResult::Damaged) Debug::LogWarning("[PlayerPrefs] Starting with empty preferences");
    RemoveStale(s, false);
}

void StartWriter();

State& Loaded() {
    State& s = Prefs();
    if (!s.loaded) {
        s.loaded = true;
        s.folder = s.folderOverride.empty() ? Application::persistentDataPath() : s.folderOverride;
        MakeSpares(s.spares);
        if (!s.folder.empty()) {
            s.mainFile = MainFile(s.folder).string();
            s.tempFile = TempFile(s.folder).string();
            s.backupFile = BackupFile(s.folder).string();
            s.backupStaging = (fs::path(s.folder) / (std::string(PlayerPrefs::kFileName) + ".bak.tmp")).string();
            s.paths =
                std::make_shared<const Paths>(Paths{s.folder, s.mainFile, s.tempFile, s.backupFile, s.backupStaging});
            LoadFromFolder(s);
            StartWriter();
        }
    }
    return s;
}

void Unload(State& s) {
    s.loaded = false;
    s.folder.clear();
    s.mainFile.clear();
    s.tempFile.clear();
    s.backupFile.clear();
    s.backupStaging.clear();
    s.paths.reset();
    s.values.clear();
    s.dirty = false;
    s.mainFileGood = false;
}

// A text is given as a view and copied into the value's own room when it changes.
template <class T, class V = T>
void Set(std::string_view key, V value) {
    std::lock_guard lock(Prefs().mutex);
    State& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        if (!s.spares.empty() && key.size() <= kSpareKeyRoom) {
            auto entry = s.spares.extract(s.spares.begin());
            entry.key().assign(key);
            entry.mapped().template emplace<T>(value);
            s.values.insert(std::move(entry));
        } else {
            s.values.try_emplace(std::string(key), std::in_place_type<T>, value);
        }
        s.dirty = true;
        return;
    }
    T* old = std::get_if<T>(&it->second);
    // Compared bitwise for floats so NaN and -0 count as values, not as "unchanged".
    bool same;
    if constexpr (std::is_same_v<T, float>)
        same = old && std::memcmp(old, &value, sizeof(float)) == 0;
    else
        same = old && *old == value;
    if (same) return;
    if (old)
        *old = value;
    else
        it->second.template emplace<T>(value);
    s.dirty = true;
}

template <class T>
std::optional<T> Get(std::string_view key) {
    std::lock_guard lock(Prefs().mutex);
    State& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates the file anew, writes and flushes it; false (with errno set) on any
// failure. Whatever is at the name first (a temporary left by a kill, a planted link)
// is removed, and the creation never follows a link: a name made again in between
// is refused rather than written through.
bool WriteDurably(const std::string& file, const std::string& data) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return false;
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data) && SyncToDevice(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) return false;
    errno = savedErrno;
    return ok;
}

bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = SyncToDevice(fd) == 0;
    ::close(fd);
    return ok;
}

// The current file becomes the backup: a hard link keeps its bytes once the new file
// is renamed over it; a copy where links are not supported. Only a plain file is
// kept, so the backup never becomes a link.
bool KeepBackup(const Paths& p) {
    struct stat info {};
    if (::lstat(p.mainFile.c_str(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    ::unlink(p.backupStaging.c_str());
    if (::link(p.mainFile.c_str(), p.backupStaging.c_str()) != 0) {
        std::ifstream in(p.mainFile, std::ios::binary);
        if (!in) return false;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !WriteDurably(p.backupStaging, bytes)) return false;
    }
    return ::rename(p.backupStaging.c_str(), p.backupFile.c_str()) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes the text as the store's file: temporary, flush, backup, rename, folder
// flush. False when the file could not be written (the previous one is left).
bool WriteFile(const Paths& p, const std::string& text, std::atomic<bool>& mainFileGood) {
    if (!IsFolder(p.folder)) {
        std::error_code ec;
        fs::create_directories(p.folder, ec);
    }
    if (!WriteDurably(p.tempFile, text)) {
        Debug::LogError("[PlayerPrefs] Cannot write " + p.tempFile + ": " + std::strerror(errno));
        ::unlink(p.tempFile.c_str());
        return false;
    }
    if (mainFileGood && !KeepBackup(p))
        Debug::LogWarning("[PlayerPrefs] Could not keep a backup of " + p.mainFile + ": " + std::strerror(errno));
    if (::rename(p.tempFile.c_str(), p.mainFile.c_str()) != 0) {
        Debug::LogError("[PlayerPrefs] Cannot replace " + p.mainFile + ": " + std::strerror(errno));
        ::unlink(p.tempFile.c_str());
        return false;
    }
    if (!SyncFolder(p.folder))
        Debug::LogWarning("[PlayerPrefs] Could not flush the folder " + p.folder + ": " + std::strerror(errno));
    mainFileGood = true;
    return true;
}

void MakeWriterRoom(size_t room);

void Serialize(State& s) {
    Serialize(s.values, s.text);
    // Room for the values to grow a little before the next save needs more; the
    // writer's slot grows with it, whichever save (a synchronous one too) grew it.
    if (s.text.capacity() - s.text.size() < s.text.size() / 4 + 256) {
        s.text.reserve(s.text.size() * 2 + 256);
        MakeWriterRoom(s.text.capacity());
    }
}

bool SaveLocked(State& s) {
    if (!s.dirty) return true;
    if (s.folder.empty()) {
        Debug::LogError("[PlayerPrefs] Cannot save: no user-data folder is set; values are kept in memory only");
        return false;
    }
    Serialize(s);
    if (!WriteFile(*s.paths, s.text, s.mainFileGood)) return false;
    s.dirty = false;
    return true;
}

// The thread that writes the file for SaveInBackground: one job at a time, in the
// order asked; a snapshot asked for while another waits takes its place (it holds
// every value the older one did). Started when the store loads from a folder, never stopped; jobs
// under way or waiting are written before the process exits. The snapshot is copied
// into the waiting slot and from there into the job under way, each keeping its
// room: what the frame's thread takes from the heap for a save depends on the
// values alone, never on how far the writer has got.
class Writer {
public:
    static Writer& Instance() {
        // Never destroyed: the exit handler waits on it.
        static Writer* writer = new Writer();
        return *writer;
    }

    // With the store's lock held. `text` is the snapshot, with the room Serialize keeps.
    uint64_t Submit(std::shared_ptr<const Paths> paths, const std::string& text) {
        std::lock_guard lock(m_mutex);
        ++m_submitted;
        m_waiting.paths = std::move(paths);
        m_waiting.text.assign(text);
        m_waiting.generation = m_submitted;
        m_pending = true;
        StartLocked();
        m_changed.notify_all();
        return m_submitted;
    }
    void Start() {
        std::lock_guard lock(m_mutex);
        StartLocked();
    }
    void MakeRoom(size_t room) {
        std::lock_guard lock(m_mutex);
        m_waiting.text.reserve(room);
    }
    uint64_t Submitted() {
        std::lock_guard lock(m_mutex);
        return m_submitted;
    }
    bool Done(uint64_t ticket) {
        std::lock_guard lock(m_mutex);
        return m_done >= ticket;
    }
    bool Idle() {
        std::lock_guard lock(m_mutex);
        return !m_pending && !m_running;
    }
    void WaitIdle() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_pending && !m_running; });
    }
    // Whether the last job written failed.
    bool LastFailed() {
        std::lock_guard lock(m_mutex);
        return m_lastFailed;
    }

private:
    struct Job {
        std::shared_ptr<const Paths> paths;
        std::string text;
        uint64_t generation = 0;
    };

    void StartLocked() {
        if (m_started) return;
        m_started = true;
        std::thread([this] { Run(); }).detach();
        std::atexit([] { Instance().WaitIdle(); });
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_pending; });
            Job& job = m_writing; // this thread's alone
            job.paths = m_waiting.paths;
            job.text.assign(m_waiting.text);
            job.generation = m_waiting.generation;
            m_pending = false;
            m_running = true;
            lock.unlock();
            const bool written = WriteFile(*job.paths, job.text, Prefs().mainFileGood);
            if (!written) {
                // The values are still the store's own: the next save tries again.
                std::lock_guard prefs(Prefs().mutex);
                Prefs().dirty = true;
            }
            lock.lock();
            m_lastFailed = !written;
            m_done = job.generation;
            m_running = false;
            m_changed.notify_all();
        }
    }

    Writer() = default;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Job m_waiting;
    bool m_pending = false;
    Job m_writing;
    bool m_running = false;
    bool m_started = false;
    bool m_lastFailed = false;
    uint64_t m_submitted = 0;
    uint64_t m_done = 0;
};

// Started as the store loads from its folder, so that the first background save, a
// run's as likely as not, makes no thread.
void StartWriter() {
    Writer::Instance().Start();
}

void MakeWriterRoom(size_t room) {
    Writer::Instance().MakeRoom(room);
}

// The store's lock, taken once no background write is waiting or under way: a
// synchronous save, a reload or a change of folder then sees the file as written.
std::unique_lock<std::mutex> LockIdle() {
    Writer& writer = Writer::Instance();
    for (;;) {
        writer.WaitIdle();
        std::unique_lock lock(Prefs().mutex);
        if (writer.Idle()) return lock;
    }
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Set<int32_t>(key, value);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key).value_or(defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key).value_or(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string, std::string_view>(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Get<std::string>(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(Prefs().mutex);
    State& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(Prefs().mutex);
    State& s = Loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(Prefs().mutex);
    State& s = Loaded();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    std::unique_lock lock = LockIdle();
    return SaveLocked(Loaded());
}

uint64_t PlayerPrefs::SaveInBackground() {
    std::lock_guard lock(Prefs().mutex);
    State& s = Loaded();
    Writer& writer = Writer::Instance();
    if (!s.dirty) return writer.Submitted();
    if (s.folder.empty()) {
        Debug::LogError("[PlayerPrefs] Cannot save: no user-data folder is set; values are kept in memory only");
        return writer.Submitted();
    }
    // The state's buffer stays the state's: saves of known keys take nothing from the heap.
    Serialize(s);
    s.dirty = false;
    return writer.Submit(s.paths, s.text);
}

bool PlayerPrefs::Written(uint64_t ticket) {
    return Writer::Instance().Done(ticket);
}

bool PlayerPrefs::LastBackgroundWriteFailed() {
    return Writer::Instance().LastFailed();
}

void PlayerPrefs::WaitForWrites() {
    Writer::Instance().WaitIdle();
}

void PlayerPrefs::SetStorageFolder(std::string folder) {
    std::unique_lock lock = LockIdle();
    Unload(Prefs());
    Prefs().folderOverride = std::move(folder);
}

void PlayerPrefs::Reload() {
    std::unique_lock lock = LockIdle();
    Unload(Prefs());
}

} // namespace engine
