/*
 * Packs named assets into one run of bytes and reads them back, checking limits, lengths and
 * digests on the way. Write and LoadFromMemory handle the same fields in the same order, so the
 * two must change together. LoadFromFile reads a file in one go, while LoadFromFileAsync queues a
 * request that AdvanceLoads fills slice by slice; both end in LoadFromMemory. A loaded bundle
 * answers lookups through LoadAsset until Unload, and turns template assets into game objects when
 * they are first asked for.
 */
#include "engine/resources/AssetBundle.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr char kMagic[4] = {'R', 'B', 'N', 'D'};
// The size of a SHA-256 digest, and also the width of the digest field in each asset record.
constexpr size_t kDigestBytes = 32;
// The root counts as depth 0, so a template can have 33 levels; anything deeper is left out.
constexpr size_t kMaxTemplateDepth = 32;

std::array<uint8_t, kDigestBytes> Sha256(std::string_view data) {
    std::array<uint8_t, kDigestBytes> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
// Reader::U32 puts it together the same way.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A cursor over bytes it does not own. The spans it hands out point into the input, which must
// outlive them. A failed read leaves the position where it was.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool Take(size_t count, std::span<const uint8_t>& out) {
        // m_at never passes the end, so the subtraction cannot wrap; adding count to m_at instead
        // could overflow for a huge count.
        if (m_bytes.size() - m_at < count) return false;
        out = m_bytes.subspan(m_at, count);
        m_at += count;
        return true;
    }
    bool U8(uint8_t& value) {
        std::span<const uint8_t> s;
        if (!Take(1, s)) return false;
        value = s[0];
        return true;
    }
    bool U16(uint16_t& value) {
        std::span<const uint8_t> s;
        if (!Take(2, s)) return false;
        // The bytes 34 12 give 0x1234.
        value = static_cast<uint16_t>(s[0] | (s[1] << 8));
        return true;
    }
    bool U32(uint32_t& value) {
        std::span<const uint8_t> s;
        if (!Take(4, s)) return false;
        value = static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) | (static_cast<uint32_t>(s[2]) << 16) |
                (static_cast<uint32_t>(s[3]) << 24);
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

// Succeeds when the data inflates to exactly the declared length; a longer or a shorter result is
// refused.
bool Inflate(std::span<const uint8_t> stored, uint32_t length, std::string& out) {
    out.assign(length, '\0');
    uLongf produced = length;
    int status =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &produced, stored.data(), static_cast<uLong>(stored.size()));
    return status == Z_OK && produced == length;
}

// Builds one object and then its children by recursion. A null result means a missing name, a
// value that is no object, or too great a depth. The parent skips such a child and keeps the rest,
// so one bad node does not lose the whole template.
GameObject* BuildTemplate(const JsonValue& json, size_t depth) {
    const std::string* name = json.Find("name") ? json.Find("name")->GetString() : nullptr;
    if (!json.IsObject() || name == nullptr || depth > kMaxTemplateDepth) return nullptr;
    GameObject* root = GameObject::CreateAsset(*name);
    if (const JsonValue* children = json.Find("children")) {
        if (const JsonValue::Array* list = children->GetArray()) {
            for (const JsonValue& child : *list) {
                if (GameObject* built = BuildTemplate(child, depth + 1))
                    built->transform()->SetParent(root->transform(), false);
            }
        }
    }
    return root;
}

// Lets a caller write "return Fail(...), nullptr": the comma runs Fail for its message and then
// yields the null pointer. The error pointer may be null when nobody wants the reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

} // namespace

// Names are not compared here, but LoadFromMemory refuses a bundle that repeats one. The order of
// the calls becomes the order of the assets.
void AssetBundleWriter::Add(std::string name, BundleAssetKind kind, std::string content) {
    m_entries.push_back(Entry{std::move(name), kind, std::move(content)});
}

std::vector<uint8_t> AssetBundleWriter::Write(bool compress) const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, AssetBundle::kFormatVersion);
    PutU32(out, static_cast<uint32_t>(m_entries.size()));
    for (const Entry& entry : m_entries) {
        std::vector<uint8_t> stored;
        bool compressed = false;
        if (compress && !entry.content.empty()) {
            // Starts as the worst-case size, which the buffer needs; compress2 then overwrites it
            // with the size really used.
            uLongf bound = compressBound(static_cast<uLong>(entry.content.size()));
            stored.resize(bound);
            if (compress2(stored.data(), &bound, reinterpret_cast<const Bytef*>(entry.content.data()),
                          static_cast<uLong>(entry.content.size()), Z_BEST_COMPRESSION) == Z_OK &&
                bound < entry.content.size()) {
                // Cuts off the unused tail, since the stored size written below is taken from this
                // vector.
                stored.resize(bound);
                compressed = true;
            }
        }
        // Content that is empty, fails to compress or gets no smaller is stored as it is, with the
        // flag at 0. 1000 bytes that compress to 1000 stay raw.
        if (!compressed) stored.assign(entry.content.begin(), entry.content.end());
        out.push_back(static_cast<uint8_t>(entry.kind));
        out.push_back(static_cast<uint8_t>(entry.name.size() & 0xff));
        out.push_back(static_cast<uint8_t>((entry.name.size() >> 8) & 0xff));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.push_back(compressed ? 1 : 0);
        PutU32(out, static_cast<uint32_t>(stored.size()));
        PutU32(out, static_cast<uint32_t>(entry.content.size()));
        // Taken over the original content, not the stored bytes, so the loader can check it only
        // after inflating.
        std::array<uint8_t, kDigestBytes> digest = Sha256(entry.content);
        out.insert(out.end(), digest.begin(), digest.end());
        out.insert(out.end(), stored.begin(), stored.end());
    }
    return out;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, std::string name,
                                                         std::string* error) {
    Reader in(bytes);
    std::span<const uint8_t> magic;
    uint32_t version = 0, count = 0;
    if (!in.Take(4, magic) || std::memcmp(magic.data(), kMagic, 4) != 0) return Fail(error, "not a bundle"), nullptr;
    if (!in.U32(version) || version != kFormatVersion) return Fail(error, "unknown format version"), nullptr;
    // Bounded before the loop, so a damaged count cannot drive an endless run of records.
    if (!in.U32(count) || count > kMaxAssets) return Fail(error, "bad asset count"), nullptr;
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_name = std::move(name);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t kind = 0, compressed = 0;
        uint16_t nameLength = 0;
        uint32_t storedLength = 0, contentLength = 0;
        std::span<const uint8_t> assetName, digest, stored;
        // Reads one record field by field; the chain stops at the first failure, so no later test
        // sees a value that was not read. Settings serves as the highest valid kind, so a kind
        // numbered above it needs this test changed too.
        if (!in.U8(kind) || kind > static_cast<uint8_t>(BundleAssetKind::Settings) || !in.U16(nameLength) ||
            !in.Take(nameLength, assetName) || !in.U8(compressed) || compressed > 1 || !in.U32(storedLength) ||
            !in.U32(contentLength) || storedLength > kMaxAssetBytes || contentLength > kMaxAssetBytes ||
            !in.Take(kDigestBytes, digest) || !in.Take(storedLength, stored))
            return Fail(error, "asset " + std::to_string(i) + " is cut or malformed"), nullptr;
        Asset asset{static_cast<BundleAssetKind>(kind), {}};
        // With 10 stored bytes the limit is 10 * 1032 + 64 = 10384 bytes of content. The sum is
        // done in 64 bits so that it cannot wrap.
        if (compressed) {
            // No more than deflate can expand to, so a declared length never
            // allocates far beyond what the input holds.
            if (static_cast<uint64_t>(contentLength) > static_cast<uint64_t>(storedLength) * 1032u + 64u)
                return Fail(error, "asset " + std::to_string(i) + " declares more than it can hold"), nullptr;
            if (!Inflate(stored, contentLength, asset.content))
                return Fail(error, "asset " + std::to_string(i) + " does not inflate"), nullptr;
        } else {
            if (storedLength != contentLength) return Fail(error, "asset length mismatch"), nullptr;
            asset.content.assign(stored.begin(), stored.end());
        }
        if (!std::equal(digest.begin(), digest.end(), Sha256(asset.content).begin()))
            return Fail(error, "asset " + std::to_string(i) + " fails its digest"), nullptr;
        std::string key(assetName.begin(), assetName.end());
        // The key is copied into the map because the order list takes the string itself
        // afterwards. A repeated name fails the whole load instead of hiding one of the two
        // assets.
        if (!bundle->m_assets.emplace(key, std::move(asset)).second)
            return Fail(error, "asset name repeated: " + key), nullptr;
        bundle->m_order.push_back(std::move(key));
    }
    // The records must use up the input exactly; leftover bytes mean that the count or a length is
    // wrong.
    if (!in.AtEnd()) return Fail(error, "trailing bytes"), nullptr;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // The overload with an error code reports a missing file through ec instead of throwing.
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(error, "cannot open " + path), nullptr;
    // Checked before the buffer is sized from it.
    if (size > static_cast<uintmax_t>(kMaxAssets) * 64 + kMaxAssetBytes) return Fail(error, "too large"), nullptr;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Fail(error, "cannot read " + path), nullptr;
    return LoadFromMemory(bytes, std::filesystem::path(path).filename().string(), error);
}

// The queue shared by all background loads, and the step that moves one of them forward.
struct AssetBundleLoads {
    static std::vector<std::shared_ptr<AssetBundle::CreateRequest>>& Pending() {
        static std::vector<std::shared_ptr<AssetBundle::CreateRequest>> pending;
        return pending;
    }
    // Reads the next slice of a load; true when it has finished.
    static bool Step(AssetBundle::CreateRequest& request) {
        // The file is opened anew for each slice and closed on return, so a waiting load holds no
        // open file.
        std::ifstream file(request.m_path, std::ios::binary);
        size_t slice = std::min(AssetBundle::kBytesPerFrame, request.m_size - request.m_read);
        file.seekg(static_cast<std::streamoff>(request.m_read));
        // A file that has shrunk or vanished since it was queued ends up here. The request counts
        // as finished but has no bundle, which AdvanceLoads takes as failure.
        if (!file || !file.read(reinterpret_cast<char*>(request.m_bytes.data() + request.m_read),
                                static_cast<std::streamsize>(slice))) {
            request.m_error = "cannot read " + request.m_path;
            return true;
        }
        request.m_read += slice;
        if (request.m_read < request.m_size) {
            // Reading fills the first 0.9 of the progress: half the file read shows as 0.45. The
            // last slice sets none here, as parsing follows at once.
            request.SetProgress(0.9f * static_cast<float>(request.m_read) / static_cast<float>(request.m_size));
            return false;
        }
        // The whole bundle is parsed in this one step, however many slices the reading took.
        request.m_bundle = AssetBundle::LoadFromMemory(request.m_bytes, request.m_name, &request.m_error);
        // The bundle holds its own copies of the contents, so the raw bytes are no longer needed.
        request.m_bytes = {};
        return true;
    }
};

// Null means that the file cannot be sized or is too large; later failures show in the request.
// Room for the whole file is taken now, but reading waits for AdvanceLoads. The queue shares
// ownership, so the load goes on even if the caller lets go of the request.
std::shared_ptr<AssetBundle::CreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > static_cast<uintmax_t>(kMaxAssets) * 64 + kMaxAssetBytes) return nullptr;
    auto request = std::make_shared<CreateRequest>();
    request->m_path = path;
    request->m_name = std::filesystem::path(path).filename().string();
    request->m_size = static_cast<size_t>(size);
    request->m_bytes.resize(request->m_size);
    AssetBundleLoads::Pending().push_back(request);
    return request;
}

// Gives every queued load one slice, so three loads may read three slices in one call. Finished
// ones are completed after all have been stepped.
void AssetBundle::AdvanceLoads() {
    auto pending = AssetBundleLoads::Pending(); // completion handlers may start more
    std::vector<std::shared_ptr<CreateRequest>> done;
    for (const auto& request : pending) {
        if (AssetBundleLoads::Step(*request)) done.push_back(request);
    }
    auto& list = AssetBundleLoads::Pending();
    for (const auto& request : done) {
        // Taken off the queue before Complete runs, so a handler sees a queue without this
        // request. A load started by a handler gets its first slice on the next call.
        list.erase(std::remove(list.begin(), list.end(), request), list.end());
        if (!request->m_bundle) Debug::LogError("AssetBundle: " + request->m_error);
        request->Complete();
    }
}

// Drops the queued requests without completing them, so their completion handlers are not run from
// here.
void AssetBundle::AbandonLoads() {
    AssetBundleLoads::Pending().clear();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return m_loaded ? m_order : std::vector<std::string>{};
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return LoadAsset(assetName) != nullptr;
}

// The gate for the other lookups: once the bundle is unloaded it finds nothing, so Contains,
// LoadText and LoadTemplate all fail as well. The pointer leads into the bundle's own map and must
// not outlive the bundle.
const AssetBundle::Asset* AssetBundle::LoadAsset(std::string_view assetName) const {
    if (!m_loaded) return nullptr;
    auto it = m_assets.find(assetName);
    return it == m_assets.end() ? nullptr : &it->second;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
    const Asset* asset = LoadAsset(assetName);
    if (asset == nullptr || asset->kind != BundleAssetKind::Text) return std::nullopt;
    return asset->content;
}

GameObject* AssetBundle::LoadTemplate(std::string_view assetName) {
    const Asset* asset = LoadAsset(assetName);
    if (asset == nullptr || asset->kind != BundleAssetKind::Template) return nullptr;
    auto it = m_templates.find(assetName);
    // The cached handle reads as null once its object is gone, and the template is then built
    // again. While the object lives, every call returns the same one.
    if (it != m_templates.end() && it->second.get()) return it->second.get();
    std::optional<JsonValue> json = Json::Parse(asset->content);
    GameObject* built = json ? BuildTemplate(*json, 0) : nullptr;
    // Failures are not remembered, so asking again for a broken template parses it again.
    if (built) m_templates[std::string(assetName)] = built;
    return built;
}

// Works once: after Unload(false), a later Unload(true) returns at once and destroys nothing.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!m_loaded) return;
    m_loaded = false;
    if (unloadAllLoadedObjects) {
        for (auto& [name, object] : m_templates) {
            if (GameObject* built = object.get()) DestroyImmediate(built);
        }
    }
    // When the objects are kept, the bundle just forgets them and they live on without it.
    m_templates.clear();
}

} // namespace engine
