#pragma once
#include "cloudsave/sync/ICloudServer.h"
#include "foundation/random/containers/OrderedMap.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/TessalSerializer.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A cloud server over a folder of the device, for development runs without the
// service: each item is a data file in the repository folder and a JSON metadata file
// of the same name in its ".metadata" subfolder. Commits follow the service's
// revision rule; it acts for no account and never compresses. Switches add a delay
// to every answer or make every answer an error, and tools change items by hand to
// make conflicts. Main thread; the blocking forms sleep on it for the delay.
namespace Tessal::Common::Backend::Cloud {

class SimulatedCloudServer : public ICloudServer, public std::enable_shared_from_this<SimulatedCloudServer> {
public:
    static constexpr const char* REPOSITORY_DIR = ".simulatedcloudserver";
    static constexpr const char* METADATA_DIR = ".metadata";

    // An item's metadata file.
    struct Metadata {
        std::optional<std::string> revision;
        std::optional<DateTime> lastModified;
        std::optional<std::string> sourceDescription;
        std::optional<std::string> sourceInstallationId;
        int32_t dataVersion = 0;
        // In the item's order: the game compares summaries value by value.
        std::optional<IgnoreCaseStringMap> userdata;

        BOOST_DESCRIBE_CLASS(Metadata, (),
                             (revision, lastModified, sourceDescription, sourceInstallationId, dataVersion, userdata),
                             (), ())
    };

    // The bytes of an item by name; none when there are none.
    using GetBytesFunction = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;

    class Item : public PlainCloudItem {
    public:
        // No source description stands for the device's name.
        Item(std::string name, std::optional<std::string> revision, std::optional<DateTime> lastModified,
             std::optional<std::string> sourceDescription, std::optional<std::string> sourceInstallationId,
             int32_t dataVersion, std::shared_ptr<const ICloudUserData> userData, GetBytesFunction getBytesFunction);
        std::unique_ptr<Utility::Stream> GetDataStream() const override;
        const GetBytesFunction& getBytesFunction() const { return _getBytesFunction; }

    private:
        GetBytesFunction _getBytesFunction;
    };

    // The one instance, over the repository under the device's user-data folder.
    static std::shared_ptr<SimulatedCloudServer> instance();
    // Deletes the repository folder under the user-data folder; loaded instances keep
    // what they hold until Reload.
    static void DeleteServerDebug();
    static void ResetForTests();

    // A repository in `userDataPath`/REPOSITORY_DIR, loaded at once.
    explicit SimulatedCloudServer(const std::string& userDataPath);

    // Seconds before each answer; 0 or less answers at once.
    float simulatedLatency = 0;
    // Every list, update and commit answers Error.
    bool simulateError = false;

    std::optional<std::string> tessalTag() const override { return std::nullopt; }
    engine::RoutineHandle ListItemsAsync(const std::optional<std::string>& forTessalTag,
                                         ResultHandler completeHandler) override;
    CloudServerResult ListItems(const std::optional<std::string>& forTessalTag) override;
    engine::RoutineHandle UpdateItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                           ResultHandler completeHandler) override;
    CloudServerResult UpdateItems(const std::optional<std::string>& forTessalTag, const Items& items) override;
    engine::RoutineHandle CommitItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                           CommitHandler completeHandler) override;
    CloudServerCommitResult CommitItems(const std::optional<std::string>& forTessalTag, const Items& items) override;

    void Reload();
    std::shared_ptr<Item> GetItem(const std::string& name) const;
    std::vector<std::shared_ptr<Item>> GetItems() const;

    // Each replaces one member of an existing item and stores it; an unknown name is
    // logged and changes nothing.
    void SetItemLastModified(const std::string& name, DateTime lastModified);
    void SetItemRevision(const std::string& name, std::optional<std::string> revision);
    void SetItemSourceDescription(const std::string& name, std::optional<std::string> text);
    void SetItemSourceInstallationId(const std::string& name, std::optional<std::string> text);
    void SetItemDataVersion(const std::string& name, int32_t version);
    // A new revision of an existing item, as if another device had committed it.
    void SimulateNewRevision(const std::string& name);
    // A new revision of any item, with these bytes and members.
    void SimulateNewRevision(const std::string& name, const std::vector<uint8_t>& bytes,
                             std::optional<std::string> sourceDescription,
                             std::optional<std::string> sourceInstallationId, int32_t dataVersion,
                             std::shared_ptr<const ICloudUserData> userData);

private:
    static std::string DeviceName();
    static engine::Routine AnswerCoroutine(std::shared_ptr<SimulatedCloudServer> self, std::function<void()> answer);

    CloudServerResult InternalListItems();
    CloudServerResult InternalUpdateItems(const Items& items);
    CloudServerCommitResult InternalCommitItems(const Items& items);
    std::vector<CloudItemPtr> StatusList() const;
    void SleepForLatency() const;

    // Reads an item's data file; a file that cannot be read gives no bytes.
    GetBytesFunction DataFileSource();
    void SaveItemMetadata(const Item& item);
    void Store(std::shared_ptr<Item> item);
    // The stored item, or none (logged under the label) for an unknown name.
    std::shared_ptr<Item> Existing(const std::string& name, const char* label) const;
    static void LogError(const std::string& message);

    std::shared_ptr<Utility::SafeFileSystem> _localDir;
    std::shared_ptr<Utility::IDirectory> _metadataDir;
    OrderedMap<std::string, std::shared_ptr<Item>> _items;
    std::shared_ptr<Serialization::TessalSerializer> _jsonSerializer;
};

} // namespace Tessal::Common::Backend::Cloud
