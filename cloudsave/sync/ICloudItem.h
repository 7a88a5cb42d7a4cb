#pragma once
#include "cloudsave/sync/CloudUserData.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/io/Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// What an item tells of itself besides its bytes.
struct CloudItemFields {
    std::string name;
    std::optional<std::string> revision;
    std::optional<DateTime> lastModified;
    bool isModified = false;
    bool isOutOfDate = false;
    std::optional<std::string> sourceDescription;
    std::optional<std::string> sourceInstallationId;
    int32_t dataVersion = 0;
    std::shared_ptr<const ICloudUserData> userData;
};

// An item that holds what it tells as it was made: the servers' items and the
// working copy's differ only in where their bytes come from.
class PlainCloudItem : public ICloudItem {
public:
    explicit PlainCloudItem(CloudItemFields fields) : m_fields(std::move(fields)) {}
    std::string name() const override { return m_fields.name; }
    std::optional<std::string> revision() const override { return m_fields.revision; }
    std::optional<DateTime> lastModified() const override { return m_fields.lastModified; }
    bool isModified() const override { return m_fields.isModified; }
    bool isOutOfDate() const override { return m_fields.isOutOfDate; }
    std::optional<std::string> sourceDescription() const override { return m_fields.sourceDescription; }
    std::optional<std::string> sourceInstallationId() const override { return m_fields.sourceInstallationId; }
    int32_t dataVersion() const override { return m_fields.dataVersion; }
    std::shared_ptr<const ICloudUserData> userData() const override { return m_fields.userData; }

protected:
    const CloudItemFields& fields() const { return m_fields; }

private:
    CloudItemFields m_fields;
};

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
