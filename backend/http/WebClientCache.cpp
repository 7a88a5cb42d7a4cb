// The response cache of WebClient: lookup before a send, update after it, serving
// and clearing. Entry files are written to a temporary name and renamed into place,
// so an interrupted write never leaves a half body behind a valid description.
#include "backend/http/WebClient.h"

#include "backend/hooks/DeviceQueries.h"
#include "backend/http/HTTPFactory.h"
#include "backend/http/exceptions/ExceptionText.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/Exceptions.h"
#include "storage/files/FileOps.h"
#include "storage/files/FileUtil.h"
#include "storage/io/Stream.h"
#include "storage/util/Checksum.h"

#include <array>
#include <filesystem>

namespace Tessal::Common::HTTP {

using Extensions::StringExtensions;
namespace fs = std::filesystem;

namespace {

// The headers a 304 renews in the stored entry. Others, Content-Type for instance, stay as saved
// with the body, since a 304 brings no new body.
constexpr std::array<std::string_view, 6> kCachedHeadersToUpdate = {"Date",    "ETag",          "Content-Location",
                                                                    "Expires", "Cache-Control", "Vary"};

void LogError(const std::string& message) {
    SDebug::LogError("[WebClient] " + message);
}

::DateTime Earliest() {
    // Fallback for a missing Expires: earlier than any current time, so such an entry counts as
    // expired. Marked UTC because it is compared with UtcNow.
    return ::DateTime::SpecifyKind(::DateTime::MinValue(), DateTimeKind::Utc);
}

// Responses the server does not allow to be kept (or kept for one user only).
bool ForbidsStoring(const Headers& headers) {
    for (const auto& value : headers.GetAll("Cache-Control")) {
        std::string directive = StringExtensions::ToLowerInvariant(StringExtensions::Trim(value));
        if (directive == "no-store" || directive == "private" || directive.starts_with("private=")) return true;
    }
    return false;
}

bool CarriesCredentials(const Headers& headers) {
    return !headers["Authorization"].empty() || !headers["Proxy-Authorization"].empty();
}

// Atomic (a reader sees the old file or the new one) but not flushed to the device:
// a cache entry lost to a power cut is only fetched again, and a flush per entry
// would stall the frame that stores it.
// The temporary is created anew, never through a link left at its name.
void WriteReplacing(const std::string& file, std::span<const uint8_t> bytes) {
    std::string temporary = file + ".tmp";
    try {
        Utility::FileOps::WriteNew(temporary, bytes);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    Utility::FileOps::Replace(temporary, file);
}

bool BodyMatches(const CacheMetaData& metadata, std::span<const uint8_t> body) {
    return metadata.bodySize == static_cast<int64_t>(body.size()) &&
           metadata.bodyDigest == Utility::Checksum::ComputeSHA256(body);
}

} // namespace

std::string WebClient::cachePath() {
    // Held while the folder is resolved, so two first callers do not both do the work. The path is
    // stored only after the folder was created, so a failure is tried again on the next call.
    std::lock_guard lock(s_lock);
    if (s_cachePath.empty()) {
        std::string base = DeviceQueries::GetCachePath();
        if (base.empty()) throw std::runtime_error("Unable to get cache path");
        std::string path = (fs::path(base) / "webclientcache").string();
        fs::create_directories(path);
        s_cachePath = path;
    }
    return s_cachePath;
}

// The result has three meanings: no value turns the cache off for this send; a value without
// metadata is a miss whose file names are ready for storing the answer; a value with metadata is
// an entry that is fresh or can be revalidated.
std::optional<CacheInfo> WebClient::HandleCacheBeforeRequest(IRequest& request) {
    if (!StringExtensions::EqualsIgnoreCase(request.method(), "GET")) return std::nullopt;
    // Answers to credentialed requests belong to one account: never stored, never served.
    if (CarriesCredentials(request.headers())) return std::nullopt;
    CacheInfo cache;
    try {
        std::string folder = cachePath();
        // Repeated although cachePath() creates the folder, because it does so only once and the
        // folder may be deleted while the program runs.
        fs::create_directories(folder);
        // SHA-1 gives 20 bytes, so each name has 40 hex digits whatever the address holds. Only
        // the address counts: answers that vary by header share one entry and replace each other.
        auto digest = Utility::Checksum::ComputeSHA1(std::string_view(request.uri().AbsoluteUri()));
        cache.filename = (fs::path(folder) / Utility::StringUtility::ToHexString(digest, false)).string();
        cache.metaFilename = cache.filename + META_DATA_SUFFIX;
        if (!fs::exists(cache.filename)) return cache;
        try {
            cache.metadata = LoadCacheMetaData(cache.metaFilename);
            const CacheMetaData& stored = *cache.metadata;
            std::string vary = stored.responseHeaders["Vary"];
            if (CarriesCredentials(stored.requestHeaders) || ForbidsStoring(stored.responseHeaders) || vary == "*") {
                cache.metadata.reset();
            } else {
                for (const auto& name : stored.responseHeaders.GetAll("Vary")) {
                    if (name.empty()) continue;
                    if (request.headers()[name] != stored.requestHeaders[name]) {
                        cache.metadata.reset();
                        break;
                    }
                }
            }
        } catch (const std::exception& e) {
            LogError(std::string("Could not load headers for cache: ") + e.what());
            cache.metadata.reset();
            return cache;
        }
        // A body of another size than described was cut or replaced: no entry.
        std::error_code sizeError;
        // The negative size is tested before the file is measured, and sizeError is read only
        // after file_size has set it. A description of 120 bytes beside a file of 80 is dropped
        // here, before validators are added, as a 304 would leave no body to serve.
        if (cache.metadata &&
            (cache.metadata->bodySize < 0 ||
             static_cast<int64_t>(fs::file_size(cache.filename, sizeError)) != cache.metadata->bodySize || sizeError)) {
            LogError("The cached body does not match its description: " + cache.filename);
            DeleteEntry(cache.metaFilename, cache.filename);
            cache.metadata.reset();
            return cache;
        }
        if (cache.metadata) {
            const Headers& cached = cache.metadata->responseHeaders;
            // Freshness rests on Expires alone, and this is where expired becomes false. Otherwise
            // the stored validators are added so that the server can answer 304; with neither
            // stored, no condition is added.
            if (cached.Get("Expires", Earliest(), false) > ::DateTime::UtcNow()) {
                cache.expired = false;
            } else {
                std::string etag = cached["ETag"];
                if (!etag.empty()) request.headers().Set("If-None-Match", etag);
                std::string lastModified = cached["Last-Modified"];
                if (!lastModified.empty()) request.headers().Set("If-Modified-Since", lastModified);
            }
        }
        return cache;
    } catch (const std::exception& e) {
        LogError(std::string("Error handling cache, cache disabled: ") + e.what());
        return std::nullopt;
    }
}

// Tells the callers what to do through cache.metadata: if it is still set on return, they serve
// the stored body in place of the response.
void WebClient::HandleCacheAfterRequest(IRequest& request, CacheInfo& cache, bool useCacheOnError) {
    auto response = request.response();
    if (!response) {
        if (useCacheOnError)
            SDebug::LogWarning("[WebClient] No response - using cached version");
        else
            cache.metadata.reset();
        return;
    }
    const Headers& headers = response->headers();
    bool forbidden = ForbidsStoring(headers);
    // Without a future Expires or a validator, an entry could be neither served as fresh nor
    // revalidated.
    bool storable = !forbidden && (headers.Get("Expires", Earliest(), false) > ::DateTime::UtcNow() ||
                                   !headers["ETag"].empty() || !headers["Last-Modified"].empty());
    switch (response->status()) {
    case 304:
        if (cache.metadata) {
            cache.metadata->requestHeaders = request.headers();
            UpdateCachedHeaders(cache.metadata->responseHeaders, headers);
            // Judged after the merge, as the 304 may have brought a new Cache-Control. The stored
            // body is still needed for this answer, so deletion waits until it has been served.
            if (ForbidsStoring(cache.metadata->responseHeaders))
                cache.dropAfterServing = true;
            else
                SaveCacheMetaData(cache.metaFilename, *cache.metadata);
        }
        return;
    case 200:
        cache.metadata.reset();
        if (storable) {
            CacheMetaData metadata;
            metadata.timestamp = ::DateTime::UtcNow();
            metadata.requestHeaders = request.headers();
            metadata.responseHeaders = headers;
            // A response without a body is described as 0 bytes with the digest of empty input,
            // which matches the empty file SaveCacheContents writes.
            std::span<const uint8_t> body =
                response->bytes() ? std::span<const uint8_t>(*response->bytes()) : std::span<const uint8_t>();
            metadata.bodySize = static_cast<int64_t>(body.size());
            metadata.bodyDigest = Utility::Checksum::ComputeSHA256(body);
            // Two separate replacements: if the program stops between them, the new description
            // sits beside the old body, and the size test of the lookup or the digest test before
            // serving catches the difference.
            SaveCacheMetaData(cache.metaFilename, metadata);
            SaveCacheContents(cache.filename, response->bytes());
        } else if (forbidden) {
            DeleteEntry(cache.metaFilename, cache.filename);
        }
        return;
    default:
        // Every status but 200 and 304 counts as a failure here, so with useCacheOnError a 404 is
        // covered by the stored entry just as a 500 is.
        if (!useCacheOnError) cache.metadata.reset();
        return;
    }
}

void WebClient::GuardedAfterRequest(IRequest& request, CacheInfo& cache, bool useCacheOnError) {
    try {
        HandleCacheAfterRequest(request, cache, useCacheOnError);
    } catch (const std::exception& e) {
        // A failed write must not leave a description without its body; the send
        // itself keeps its outcome.
        LogError(std::string("Error handling cache: ") + e.what());
        DeleteEntry(cache.metaFilename, cache.filename);
        cache.metadata.reset();
    }
}

// Needs cache.metadata to be set. The body is read and checked before the request is touched,
// which is how a bad body leaves an earlier outcome alone.
bool WebClient::TryServeFromCache(IRequest& request, CacheInfo& cache) {
    try {
        auto body = LoadCacheContents(cache.filename);
        if (!BodyMatches(*cache.metadata, body ? std::span<const uint8_t>(*body) : std::span<const uint8_t>()))
            throw Utility::IOException("The cached body does not match its description: " + cache.filename);
        request.SetException(nullptr);
        request.SetResponse(HTTPFactory::CreateResponse(cache.metadata->responseHeaders, std::move(body)));
        request.SetState(RequestState::Done);
        if (cache.dropAfterServing) DeleteEntry(cache.metaFilename, cache.filename);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("Error handling cache: ") + e.what());
        DeleteEntry(cache.metaFilename, cache.filename);
        cache.metadata.reset();
        // The entry is gone, so a send that found it fresh goes to the network. The lookup adds no
        // validators for a fresh entry, so none of its own stand in the way of a full answer.
        cache.expired = true;
        return false;
    }
}

void WebClient::UpdateCachedHeaders(Headers& cached, const Headers& updated) {
    for (std::string_view name : kCachedHeadersToUpdate)
        if (updated.Contains(name)) cached.SetAll(name, updated.GetAll(name));
}

// Reads the fields in the order SaveCacheMetaData writes them; a change to one needs the same
// change to the other, and files already on disk keep the old layout.
CacheMetaData WebClient::LoadCacheMetaData(const std::string& file) {
    std::vector<uint8_t> bytes = Utility::FileUtil::ReadAllBytes(file);
    Utility::SpanStream stream(bytes);
    Utility::BinaryReader reader(stream);
    CacheMetaData metadata;
    metadata.timestamp = Utility::TimeUtility::FromUnixTime(reader.ReadInt64());
    metadata.responseHeaders.ReadFrom(reader);
    metadata.requestHeaders.ReadFrom(reader);
    // Descriptions written before bodies were described end here.
    if (stream.Position() < stream.Length()) {
        metadata.bodySize = reader.ReadInt64();
        metadata.bodyDigest = reader.ReadBytes(reader.ReadByte());
    }
    return metadata;
}

void WebClient::SaveCacheMetaData(const std::string& file, CacheMetaData& metadata) {
    // Each save restarts the entry's age, including the one after a 304, so ClearCache counts from
    // the last confirmation rather than the first download.
    metadata.timestamp = ::DateTime::UtcNow();
    Utility::MemoryStream stream;
    Utility::BinaryWriter writer(stream);
    writer.Write(Utility::TimeUtility::ToUnixTime(metadata.timestamp));
    metadata.responseHeaders.WriteTo(writer);
    metadata.requestHeaders.WriteTo(writer);
    writer.Write(metadata.bodySize);
    writer.Write(static_cast<uint8_t>(metadata.bodyDigest.size()));
    writer.Write(std::span<const uint8_t>(metadata.bodyDigest));
    WriteReplacing(file, stream.TakeData());
}

std::optional<std::vector<uint8_t>> WebClient::LoadCacheContents(const std::string& file) {
    std::vector<uint8_t> bytes = Utility::FileUtil::ReadAllBytes(file);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

void WebClient::SaveCacheContents(const std::string& file, const std::optional<std::vector<uint8_t>>& bytes) {
    // Writes an empty file even without bytes, because the lookup takes a missing body file for a
    // missing entry.
    WriteReplacing(file, bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
}

void WebClient::DeleteEntry(const std::string& metaFilename, const std::string& filename) {
    if (metaFilename.empty()) return;
    std::error_code ignored;
    // The description goes first: a stop between the two removals leaves only a body that nothing
    // describes.
    fs::remove(metaFilename, ignored);
    fs::remove(filename, ignored);
}

void WebClient::ClearCache(ClearCacheFlags flags, float olderThanSeconds) {
    std::vector<fs::path> files;
    try {
        fs::path folder = cachePath();
        if (!fs::exists(folder)) return;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    } catch (const std::exception& e) {
        LogError(std::string("Error while clearing cache: ") + e.what());
        return;
    }
    if (HasFlag(flags, ClearCacheFlags::All)) {
        // All wins over the other flags and removes stray files too, such as temporaries or bodies
        // without a description. The first failure ends the clearing.
        for (const auto& file : files) {
            std::error_code error;
            fs::remove(file, error);
            if (error) {
                LogError("Error while clearing cache: " + error.message());
                return;
            }
        }
        return;
    }
    const ::DateTime now = ::DateTime::UtcNow();
    auto remove = [](const fs::path& meta) {
        std::error_code error;
        fs::path body = meta;
        body.replace_extension();
        // The body is removed only if removing the description gave no error; a description that
        // is already gone is not an error.
        if (fs::remove(meta, error); !error) fs::remove(body, error);
        if (error) LogError("Error while clearing cache: " + error.message());
    };
    for (const auto& file : files) {
        // Bodies are reached through their descriptions, so a body without one stays until All is
        // used.
        if (file.extension() != META_DATA_SUFFIX) continue;
        CacheMetaData metadata;
        try {
            metadata = LoadCacheMetaData(file.string());
        } catch (const std::exception& e) {
            LogError(std::string("Error while clearing cache: ") + e.what());
            remove(file);
            continue;
        }
        // olderThanSeconds counts only with Old. At 3600, an entry saved 4000 seconds ago goes at
        // once, while one saved 100 seconds ago is still tested for Expired if that flag is set.
        if (HasFlag(flags, ClearCacheFlags::Old) && (now - metadata.timestamp).TotalSeconds() > olderThanSeconds)
            remove(file);
        else if (HasFlag(flags, ClearCacheFlags::Expired) &&
                 metadata.responseHeaders.Get("Expires", Earliest(), false) <= now)
            remove(file);
    }
}

} // namespace Tessal::Common::HTTP
