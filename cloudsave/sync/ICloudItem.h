#pragma once
#include "cloudsave/sync/CloudUserData.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/io/Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One named blob of bytes as a cloud server or the working copy sees it: its
// revision on the server, where it came from, the data version of the build that
// wrote it, its user data and a way to read its bytes. Items are shared between the
// server's results, the working copy and conflicts, and never change once made.
namespace Tessal::Common::Backend::Cloud {

class ICloudItem {
public:
    virtual ~ICloudItem() = default;
    // Unique within an account; also the file name of the local copy.
    virtual std::string name() const = 0;
    // None for an item never committed or one the server does not have.
    virtual std::optional<std::string> revision() const = 0;
    // UTC; none when unknown.
    virtual std::optional<DateTime> lastModified() const = 0;
    // Items from a server always report false for both flags.
    virtual bool isModified() const = 0;
    virtual bool isOutOfDate() const = 0;
    virtual std::optional<std::string> sourceDescription() const = 0;
    virtual std::optional<std::string> sourceInstallationId() const = 0;
    virtual int32_t dataVersion() const = 0;
    virtual std::shared_ptr<const ICloudUserData> userData() const = 0;
    // A new stream at the start of the bytes, owned by the caller; none when the item
    // has no data.
    virtual std::unique_ptr<Utility::Stream> GetDataStream() const = 0;
};

using CloudItemPtr = std::shared_ptr<ICloudItem>;

struct CloudItemExtensions {
    // None when the item has no data; an empty stream gives an empty array. The
    // stream is released in every case.
    static std::optional<std::vector<uint8_t>> GetBytes(const ICloudItem& item);
    // The bytes copied; an item without data is ArgumentNullException "stream".
    static int32_t WriteToStream(const ICloudItem& item, Utility::Stream& stream);
};

// What an update wrote: the local file's name (the item's name) and the item.
class CloudItemUpdatedArgs {
public:
    CloudItemUpdatedArgs(CloudItemPtr item, std::string file) : m_file(std::move(file)), m_item(std::move(item)) {}
    const std::string& file() const { return m_file; }
    const CloudItemPtr& item() const { return m_item; }

private:
    std::string m_file;
    CloudItemPtr m_item;
};

} // namespace Tessal::Common::Backend::Cloud
