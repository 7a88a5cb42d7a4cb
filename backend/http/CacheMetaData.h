#pragma once
#include "backend/http/Headers.h"
#include "foundation/utilities/time/DateTime.h"

#include <optional>
#include <string>

namespace Tessal::Common::HTTP {

// One stored cache entry's description: when it was last written, the headers of
// the request that produced or last refreshed it, and the cached response's headers.
struct CacheMetaData {
    ::DateTime timestamp;
    Headers requestHeaders;
    Headers responseHeaders;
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
