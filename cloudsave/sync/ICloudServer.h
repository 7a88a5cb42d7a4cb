#pragma once
#include "cloudsave/sync/ICloudConflict.h"
#include "cloudsave/sync/ICloudItem.h"
#include "engine/loop/Routine.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The server side of the sync engine: list, update and commit of one account's
// items, each as a routine that reports once through its handler and as a blocking
// call. Routines report failures as results of status Error; blocking calls throw
// CloudException. `forTessalTag` names the account the caller's data belongs to;
// none skips the account check.
namespace Tessal::Common::Backend::Cloud {

// The status of a server answer; the values travel in the service's replies.
enum class CloudServerStatus : int32_t {
    OK = 0,
    OutOfDate = 1, // a commit's base revision is no longer the server's
    Error = 2,
};
BOOST_DESCRIBE_ENUM(CloudServerStatus, OK, OutOfDate, Error)

struct CloudServerResult {
    CloudServerStatus status = CloudServerStatus::OK;
    // None when the server sent none or the operation failed.
    std::optional<std::vector<CloudItemPtr>> items;
    // Set only on results made for a failure.
    std::optional<std::string> errorMessage;
};

// What a commit sent of one item; all 0 for an item without data.
struct CloudServerCommitInfo {
    int32_t crc32 = 0;          // zlib CRC-32 of the uncompressed bytes
    int32_t size = 0;           // uncompressed length
    int32_t compressedSize = 0; // bytes on the wire: the gzip length, else `size`
};

struct CloudServerCommitResult : CloudServerResult {
    // One entry per item sent; none when nothing could be prepared.
    std::optional<std::map<std::string, CloudServerCommitInfo>> commitInfo;
};

template <class T>
using CloudServerRequestCompleteHandler = std::function<void(const T& result)>;

// Called by an update with all the conflicts it found; may resolve them now or later.
using CloudConflictResolver = std::function<void(const std::vector<CloudConflictPtr>& conflicts)>;

class ICloudServer {
public:
    using Items = std::vector<CloudItemPtr>;
    using ResultHandler = CloudServerRequestCompleteHandler<CloudServerResult>;
    using CommitHandler = CloudServerRequestCompleteHandler<CloudServerCommitResult>;

    virtual ~ICloudServer() = default;
    // The account the server acts for now; none when it acts for no account.
    virtual std::optional<std::string> tessalTag() const = 0;
    // Every item of the account, with metadata and without data.
    virtual engine::RoutineHandle ListItemsAsync(const std::optional<std::string>& forTessalTag,
                                                 ResultHandler completeHandler) = 0;
    virtual CloudServerResult ListItems(const std::optional<std::string>& forTessalTag) = 0;
    // Reads name and revision of the given items; gives the server's items the caller
    // lacks or holds at another revision, with their data.
    virtual engine::RoutineHandle UpdateItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                                   ResultHandler completeHandler) = 0;
    virtual CloudServerResult UpdateItems(const std::optional<std::string>& forTessalTag, const Items& items) = 0;
    // Stores the modified items, each based on the revision it carries (none: new to
    // the server). OK: `items` are the server's items after the commit; OutOfDate:
    // nothing was stored.
    virtual engine::RoutineHandle CommitItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                                   CommitHandler completeHandler) = 0;
    virtual CloudServerCommitResult CommitItems(const std::optional<std::string>& forTessalTag, const Items& items) = 0;
};

} // namespace Tessal::Common::Backend::Cloud
