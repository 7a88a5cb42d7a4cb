#pragma once
#include "backend/http/protocol/Headers.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessal::Common::HTTP {

// One stored cache entry's description: when it was last written, the headers of
// the request that produced or last refreshed it, the cached response's headers,
// and the size and SHA-256 of the body it describes (a body that does not match is
// no entry: cut or changed on disk).
struct CacheMetaData {
    ::DateTime timestamp;
    Headers requestHeaders;
    Headers responseHeaders;
    int64_t bodySize = -1; // -1: not known (a description without it describes nothing)
    std::vector<uint8_t> bodyDigest;
};

// The cache's view of one send. While `metadata` is present at the end of the send,
// the cached body is served.
struct CacheInfo {
    bool expired = true;
    std::optional<CacheMetaData> metadata;
    std::string filename;          // the body file
    std::string metaFilename;      // the body file's name + ".metadata"
    bool dropAfterServing = false; // a 304 marked the entry no-store or private
};

} // namespace Tessal::Common::HTTP
