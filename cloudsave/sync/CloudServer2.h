#pragma once
#include "backend/auth/TessalAuthTypes.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/RequestExtensions.h"
#include "cloudsave/sync/ICloudServer.h"
#include "storage/serialization/IBsonSerializer.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The client of the cloud-save service: list, update and commit as requests to the
// one resource "api/v2/cloudsave" under the service's https address, sent as the
// signed-in account, with BSON bodies and BSON replies in the backend's envelope.
// A revision is the instant the service stored it, in upper-case hexadecimal
// milliseconds since 1970, and travels as the item's lastModified. Item data of
// `minimumSizeForCompression` bytes or more goes gzip-compressed unless that makes
// it larger; the item's metadata says which. Nothing is kept between operations.
//
// The blocking forms hold the calling thread for the whole exchange (the game
// commits this way when it is paused), so they never wait longer than
// `blockingTimeout`, whatever `timeout` says. Always held by shared_ptr: the
// routines keep the client alive while they run. Main thread.
namespace Tessal::Common::Backend::Cloud {

class CloudServer2 : public ICloudServer, public std::enable_shared_from_this<CloudServer2> {
public:
    static constexpr const char* API_ROUTE = "api/v2/cloudsave";
    static constexpr int32_t DEFAULT_MINIMUM_SIZE_FOR_COMPRESSION = 256;
    static constexpr int32_t DEFAULT_COMPRESSION_LEVEL = 6;
    // Seconds a blocking operation may hold its thread.
    static constexpr float BLOCKING_TIMEOUT = 3.0f;
    // The metadata key prefix of user data; the fixed keys never begin with it.
    static constexpr const char* USER_DATA_PREFIX = "_";

    struct ErrorCodes {
        static constexpr const char* CATEGORY = "CloudSave";
        static constexpr int32_t INTERNAL_ERROR = 3000;
        static constexpr int32_t INVALID_REQUEST = 3001;
        static constexpr int32_t TIMEOUT = 3002;
        static constexpr int32_t QUOTA_EXCEEDED = 3003;
    };

    // One item on the wire, in requests and replies.
    struct RequestItem {
        std::string name;
        std::optional<DateTime> lastModified; // the revision's instant
        std::optional<int32_t> size;          // read from replies, never sent
        std::optional<IgnoreCaseStringMap> metadata;
        std::optional<std::vector<uint8_t>> data;

        BOOST_DESCRIBE_CLASS(RequestItem, (), (name, lastModified, size, metadata, data), (), ())
    };
    // The commit body.
    struct RequestObject {
        std::vector<RequestItem> items;

        BOOST_DESCRIBE_CLASS(RequestObject, (), (items), (), ())
    };
    // The result of every reply.
    struct ResponseObject {
        std::optional<CloudServerStatus> status;
        std::optional<std::vector<RequestItem>> items;

        BOOST_DESCRIBE_CLASS(ResponseObject, (), (status, items), (), ())
    };

    // An item of a reply.
    class Item : public PlainCloudItem {
    public:
        explicit Item(RequestItem requestItem);
        // Inflated when the item came zipped; a damaged gzip body is IOException.
        std::unique_ptr<Utility::Stream> GetDataStream() const override;
        bool zipped() const { return _zipped; }
        // Bytes of data as they came over the wire; 0 without data.
        size_t wireSize() const { return _requestItem.data ? _requestItem.data->size() : 0; }

    private:
        RequestItem _requestItem;
        bool _zipped = false;
    };

    // Missing arguments are ArgumentNullExceptions naming "baseUri", "tessalAuth" or
    // "bsonSerializer", in that order.
    CloudServer2(const HTTP::Uri& baseUri, std::shared_ptr<Authentication::ITessalAuth> tessalAuth,
                 std::shared_ptr<Utility::IBsonSerializer> bsonSerializer);

    const HTTP::Uri& baseUri() const { return _baseUri; }
    const std::shared_ptr<Authentication::ITessalAuth>& tessalAuth() const { return _tessalAuth; }
    const std::shared_ptr<Utility::IBsonSerializer>& bsonSerializer() const { return _bsonSerializer; }
    // Seconds; 0 leaves the HTTP client's default.
    float timeout() const { return m_timeout; }
    void SetTimeout(float seconds) { m_timeout = seconds; }
    int32_t minimumSizeForCompression() const { return m_minimumSizeForCompression; }
    void SetMinimumSizeForCompression(int32_t bytes) { m_minimumSizeForCompression = bytes; }
    int32_t compressionLevel() const { return m_compressionLevel; }
    void SetCompressionLevel(int32_t level) { m_compressionLevel = level; }
    // Seconds; 0 or less leaves the blocking forms to `timeout` alone.
    float blockingTimeout() const { return m_blockingTimeout; }
    void SetBlockingTimeout(float seconds) { m_blockingTimeout = seconds; }

    std::optional<std::string> tessalTag() const override;
    // A missing handler is ArgumentNullException "completeHandler", before anything starts.
    engine::RoutineHandle ListItemsAsync(const std::optional<std::string>& forTessalTag,
                                         ResultHandler completeHandler) override;
    CloudServerResult ListItems(const std::optional<std::string>& forTessalTag) override;
    engine::RoutineHandle UpdateItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                           ResultHandler completeHandler) override;
    CloudServerResult UpdateItems(const std::optional<std::string>& forTessalTag, const Items& items) override;
    engine::RoutineHandle CommitItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                           CommitHandler completeHandler) override;
    CloudServerCommitResult CommitItems(const std::optional<std::string>& forTessalTag, const Items& items) override;

    // The wire form, shared with the simulated server.
    static std::optional<std::string> ToRevision(const std::optional<DateTime>& time);
    static std::optional<DateTime> FromRevision(const std::optional<std::string>& revision);
    static std::string EscapeName(std::string_view name);
    static std::optional<std::string> BuildRefItemsQueryParameter(const Items& items);
    static IgnoreCaseStringMap MakeMetadataDictionary(const ICloudItem& item, bool zipped);

    // The requests the operations send, built and not sent (the commit's with what it
    // says of each item); a failure is CloudException "Failed preparing ... request.".
    HTTP::RequestPtr PrepareListItemsRequest();
    HTTP::RequestPtr PrepareUpdateItemsRequest(const Items& items);
    HTTP::RequestPtr PrepareCommitItemsRequest(const Items& items,
                                               std::map<std::string, CloudServerCommitInfo>& commitInfo);

private:
    using CheckHandler = std::function<void(bool ok, const std::optional<std::string>& errorMessage)>;
    using FailHandler = std::function<void(const std::string& errorMessage)>;
    using AnswerHandler = std::function<void(CloudServerResult result)>;

    static engine::Routine ExchangeCoroutine(std::shared_ptr<CloudServer2> self,
                                             std::optional<std::string> forTessalTag,
                                             std::function<HTTP::RequestPtr()> prepareRequest, FailHandler fail,
                                             AnswerHandler answer);

    static engine::Routine ItemsCoroutine(std::shared_ptr<CloudServer2> self, std::optional<std::string> forTessalTag,
                                          std::function<HTTP::RequestPtr()> prepareRequest, const char* methodName,
                                          ResultHandler completeHandler);
    static engine::Routine CommitItemsCoroutine(std::shared_ptr<CloudServer2> self,
                                                std::optional<std::string> forTessalTag, Items items,
                                                CommitHandler completeHandler);
    static engine::Routine CheckAuthenticationCoroutine(std::shared_ptr<CloudServer2> self,
                                                        std::optional<std::string> expectedTessalTag,
                                                        CheckHandler completeHandler);

    // The blocking list and update: they differ only in the request they send and the name they log.
    CloudServerResult ItemsBlocking(const std::optional<std::string>& forTessalTag, const char* methodName,
                                    const std::function<HTTP::RequestPtr()>& prepareRequest);
    void CheckAuthentication(const std::optional<std::string>& expectedTessalTag);
    void CheckAuthenticationResult(const std::optional<std::string>& expectedTessalTag, bool isAuthenticated,
                                   const std::optional<Error>& error);
    HTTP::RequestPtr SendBlocking(HTTP::RequestPtr request);
    CloudServerResult ProcessCloudItemsResponse(const HTTP::IRequest& request);
    std::vector<uint8_t> Zip(Utility::Stream& data, int32_t& crc32, int32_t& inputLength, int32_t& outputLength);

    static void CompleteCommitItemsWithError(const CommitHandler& completeHandler, const std::string& errorMessage);
    static void CompleteWithError(const ResultHandler& completeHandler, const std::string& errorMessage);
    static void LogError(std::string_view message);
    static void LogResult(std::string_view methodName, const CloudServerResult& result);

    HTTP::Uri _baseUri;
    std::shared_ptr<Authentication::ITessalAuth> _tessalAuth;
    std::shared_ptr<Utility::IBsonSerializer> _bsonSerializer;
    float m_timeout = 0;
    int32_t m_minimumSizeForCompression = DEFAULT_MINIMUM_SIZE_FOR_COMPRESSION;
    int32_t m_compressionLevel = DEFAULT_COMPRESSION_LEVEL;
    float m_blockingTimeout = BLOCKING_TIMEOUT;
};

} // namespace Tessal::Common::Backend::Cloud
