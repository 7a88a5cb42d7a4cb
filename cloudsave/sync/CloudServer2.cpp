/*
 * Client for the cloud item service, with each operation in a blocking form and a routine form.
 * Both check the account, prepare a request, send it and read the reply through the same Prepare
 * and Process methods; the blocking form throws CloudException where the routine form hands an
 * Error result to its handler. ExchangeCoroutine is the common path of the routines, and its
 * callers supply the request builder and the two endings. Revisions travel as times: ToRevision
 * and FromRevision convert between the hexadecimal text items carry and the lastModified field of
 * the wire form.
 */
#include "cloudsave/sync/CloudServer2.h"

#include "backend/auth/TessalAuthRequestExtensions.h"
#include "backend/http/protocol/Util.h"
#include "backend/http/requests/RequestExtensions.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "backend/services/ServiceResponse.h"
#include "backend/services/ServiceUri.h"
#include "backend/services/TessalWebClient.h"
#include "cloudsave/sync/CloudException.h"
#include "engine/loop/Debug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "storage/Exceptions.h"
#include "storage/files/StreamExtensions.h"
#include "storage/util/Checksum.h"

#include <boost/describe/enum_to_string.hpp>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Tessal::Common::Backend::Cloud {

using Authentication::TessalAuthRequestExtensions;
using Authentication::TessalAuthState;
using HTTP::RequestExtensions;
using HTTP::RequestPtr;
using HTTP::ResponseExtensions;
using Utility::Stream;

namespace {

constexpr int64_t kTicksPerMillisecond = DateTime::TicksPerMillisecond;
// Size of both the input pieces and the output block in Zip.
constexpr size_t kZipChunk = 16384;

const char* StatusName(CloudServerStatus status) {
    return boost::describe::enum_to_string(status, "Unknown");
}

std::string Quoted(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : std::string("null");
}

// What a reply tells of an item: its metadata's fixed keys and, below the prefix, its user data.
CloudItemFields FieldsOf(const CloudServer2::RequestItem& item) {
    auto userData = std::make_shared<CloudUserData>();
    CloudItemFields fields;
    fields.name = item.name;
    // The revision is not sent as such but worked out from lastModified, so an item without that
    // time has no revision.
    fields.revision = CloudServer2::ToRevision(item.lastModified);
    fields.lastModified = item.lastModified;
    // Set before the early return, so an item without metadata has empty user data rather than
    // none. The loop below fills it through the same pointer.
    fields.userData = userData;
    if (!item.metadata) return fields;
    const IgnoreCaseStringMap& metadata = *item.metadata;
    if (auto version = metadata.find(std::string_view("version")); version != metadata.end()) {
        const std::string& text = version->second;
        // Text that does not parse gives version 0 instead of failing the whole reply.
        fields.dataVersion = ParseWholeNumber<int32_t>(text).value_or(0);
    }
    if (auto source = metadata.find(std::string_view("source")); source != metadata.end())
        fields.sourceDescription = source->second;
    if (auto installation = metadata.find(std::string_view("installation")); installation != metadata.end())
        fields.sourceInstallationId = installation->second;
    for (const auto& [key, value] : metadata) {
        if (key.rfind(CloudServer2::USER_DATA_PREFIX, 0) != 0) continue;
        // Cuts exactly one character, so the prefix MakeMetadataDictionary adds has to be one
        // character long.
        const std::string userKey = key.substr(1);
        // The metadata's keys are unique without regard to case, and so are these.
        userData->Add(userKey, value);
    }
    return fields;
}

} // namespace

// ---- Wire form

std::optional<std::string> CloudServer2::ToRevision(const std::optional<DateTime>& time) {
    if (!time) return std::nullopt;
    // A time of no stated kind counts as local, as the serializer writes lastModified.
    const DateTime utc = time->ToUniversalTime();
    // Anything finer than a millisecond is dropped. One second after the Unix epoch gives 1000.
    const int64_t milliseconds = (utc.Ticks() - DateTime::UnixEpochTicks) / kTicksPerMillisecond;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // As the service writes it: the 64-bit pattern, no prefix, no leading zeros.
    uint64_t bits = static_cast<uint64_t>(milliseconds);
    std::string text;
    // Takes the lowest digit first and puts each next one in front: 1000 gives 8, then E, then 3,
    // so "3E8". The body runs at least once, so the epoch itself becomes "0" and not an empty
    // text, which would mean no revision. A time one millisecond before the epoch becomes sixteen
    // F digits.
    do {
        text.insert(text.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    return text;
}

std::optional<DateTime> CloudServer2::FromRevision(const std::optional<std::string>& revision) {
    // None is the answer for a missing revision and for one that cannot be read; callers do not
    // learn which it was.
    if (!revision || revision->empty()) return std::nullopt;
    // Leading zeros add nothing; more than 16 digits after them no longer fit in 64 bits.
    const std::string_view digits =
        std::string_view(*revision).substr(std::min(revision->find_first_not_of('0'), revision->size() - 1));
    // An all-zero text such as "000" keeps its last zero, because the start is limited to size -
    // 1, and so reads as the epoch.
    if (digits.size() > 16) return std::nullopt;
    uint64_t bits = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // For "3E8" the value goes 3, 62, 1000. Lower-case digits are taken too, although
        // ToRevision writes upper case.
        bits = bits << 4 | static_cast<uint64_t>(digit);
    }
    // Undoes the unsigned pattern: sixteen F digits come back as -1, one millisecond before the
    // epoch.
    const int64_t milliseconds = static_cast<int64_t>(bits);
    // Instants outside the calendar are no revision of ours.
    constexpr int64_t kMinMilliseconds = -DateTime::UnixEpochTicks / kTicksPerMillisecond;
    constexpr int64_t kMaxMilliseconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / kTicksPerMillisecond;
    // Has to come before the multiplication below, which could overflow 64 bits for a value
    // outside this range.
    if (milliseconds < kMinMilliseconds || milliseconds > kMaxMilliseconds) return std::nullopt;
    return DateTime(DateTime::UnixEpochTicks + milliseconds * kTicksPerMillisecond, DateTimeKind::Utc);
}

// Commas separate the fields of the refItems parameter, so one inside a name gets a backslash: a,b
// becomes a\,b.
std::string CloudServer2::EscapeName(std::string_view name) {
    std::string escaped;
    escaped.reserve(name.size());
    for (char c : name) {
        if (c == ',') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Joins name and revision pairs into one list. An item save1 at revision 3E8 and an item a,b at
// revision 0 give save1,3E8,a\,b,0.
std::optional<std::string> CloudServer2::BuildRefItemsQueryParameter(const Items& items) {
    std::string text;
    bool any = false;
    for (const CloudItemPtr& item : items) {
        if (!item) continue;
        const std::optional<std::string> revision = item->revision();
        // An item whose revision cannot be read as a time is left out, and the request then says
        // nothing of it. The text added further down is the item's own, not a rewritten one.
        if (!FromRevision(revision)) continue;
        if (!text.empty()) text += ',';
        text += EscapeName(item->name());
        text += ',';
        text += *revision;
        any = true;
    }
    // None tells the caller to leave the parameter out altogether.
    if (!any) return std::nullopt;
    return text;
}

// The counterpart of FieldsOf: the fixed keys written here are the ones read there, and user data
// goes below a prefix.
IgnoreCaseStringMap CloudServer2::MakeMetadataDictionary(const ICloudItem& item, bool zipped) {
    IgnoreCaseStringMap metadata;
    metadata.insert_or_assign(std::string("version"), std::to_string(item.dataVersion()));
    if (auto installation = item.sourceInstallationId())
        metadata.insert_or_assign(std::string("installation"), *installation);
    if (auto source = item.sourceDescription()) metadata.insert_or_assign(std::string("source"), *source);
    // Read back by the Item constructor to decide whether the data has to be unzipped.
    metadata.insert_or_assign(std::string("zipped"), std::string(zipped ? "true" : "false"));
    if (auto userData = item.userData()) {
        // The prefix keeps a user key named version, for example, from replacing the fixed key of
        // that name.
        userData->ForEach([&](const std::string& key, const std::string& value) {
            metadata.insert_or_assign(USER_DATA_PREFIX + key, value);
        });
    }
    return metadata;
}

// ---- Items of a reply

CloudServer2::Item::Item(RequestItem requestItem)
    : PlainCloudItem(FieldsOf(requestItem)), _requestItem(std::move(requestItem)) {
    // The base class has read requestItem by now and the member has taken it over by move. That
    // order holds because bases are initialised before members, so from here on only the member
    // may be used.
    if (!_requestItem.metadata) return;
    const IgnoreCaseStringMap& metadata = *_requestItem.metadata;
    if (auto zipped = metadata.find(std::string_view("zipped")); zipped != metadata.end())
        _zipped = IgnoreCaseEqual{}(zipped->second, "true");
}

std::unique_ptr<Stream> CloudServer2::Item::GetDataStream() const {
    // No data gives no stream, which is different from a stream of zero bytes: CloudFileSwap takes
    // it as an item without a file.
    if (!_requestItem.data) return nullptr;
    // Each call unzips again and returns a new stream at the start, so the data can be read more
    // than once.
    if (_zipped) return std::make_unique<Utility::MemoryStream>(HTTP::Internal::Util::UnZip(*_requestItem.data), false);
    return std::make_unique<Utility::MemoryStream>(*_requestItem.data, false);
}

// ---- The client

CloudServer2::CloudServer2(const HTTP::Uri& baseUri, std::shared_ptr<Authentication::ITessalAuth> tessalAuth,
                           std::shared_ptr<Utility::IBsonSerializer> bsonSerializer)
    : _baseUri(baseUri), _tessalAuth(std::move(tessalAuth)), _bsonSerializer(std::move(bsonSerializer)) {
    // The members are checked rather than the parameters, two of which have been moved from.
    if (_baseUri.empty()) throw Utility::ArgumentNullException("baseUri");
    if (!_tessalAuth) throw Utility::ArgumentNullException("tessalAuth");
    if (!_bsonSerializer) throw Utility::ArgumentNullException("bsonSerializer");
}

std::optional<std::string> CloudServer2::tessalTag() const {
    // The authenticator says "" for no account; no account is no tag to compare.
    std::string tag = _tessalAuth->tessalTag();
    if (tag.empty()) return std::nullopt;
    return tag;
}

engine::RoutineHandle CloudServer2::ListItemsAsync(const std::optional<std::string>& forTessalTag,
                                                   ResultHandler completeHandler) {
    // A missing handler is the caller's error and is thrown right here, as there would be nobody
    // to report it to later.
    if (!completeHandler) throw Utility::ArgumentNullException("completeHandler");
    // The routine and the request builder both hold a shared pointer to the client, which keeps it
    // alive until they are done. The client must therefore be owned by a shared_ptr.
    return Utility::CoroutineUtil::StartCoroutine(ItemsCoroutine(
        shared_from_this(), forTessalTag, [self = shared_from_this()] { return self->PrepareListItemsRequest(); },
        "ListItemsAsync", std::move(completeHandler)));
}

engine::RoutineHandle CloudServer2::UpdateItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                                     ResultHandler completeHandler) {
    if (!completeHandler) throw Utility::ArgumentNullException("completeHandler");
    // The list moves into the builder because the request is prepared only after the account
    // check, when this call has long returned.
    return Utility::CoroutineUtil::StartCoroutine(ItemsCoroutine(
        shared_from_this(), forTessalTag,
        [self = shared_from_this(), items = std::move(items)] { return self->PrepareUpdateItemsRequest(items); },
        "UpdateItemsAsync", std::move(completeHandler)));
}

engine::RoutineHandle CloudServer2::CommitItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                                     CommitHandler completeHandler) {
    if (!completeHandler) throw Utility::ArgumentNullException("completeHandler");
    return Utility::CoroutineUtil::StartCoroutine(
        CommitItemsCoroutine(shared_from_this(), forTessalTag, std::move(items), std::move(completeHandler)));
}

CloudServerResult CloudServer2::ListItems(const std::optional<std::string>& forTessalTag) {
    return ItemsBlocking(forTessalTag, "ListItems", [this] { return PrepareListItemsRequest(); });
}

CloudServerResult CloudServer2::UpdateItems(const std::optional<std::string>& forTessalTag, const Items& items) {
    return ItemsBlocking(forTessalTag, "UpdateItems", [this, &items] { return PrepareUpdateItemsRequest(items); });
}

// The blocking counterpart of ExchangeCoroutine. The builder runs after the account check, so no
// request is prepared for a wrong account.
CloudServerResult CloudServer2::ItemsBlocking(const std::optional<std::string>& forTessalTag, const char* methodName,
                                              const std::function<RequestPtr()>& prepareRequest) {
    CheckAuthentication(forTessalTag);
    RequestPtr request = prepareRequest();
    SendBlocking(request);
    // The reply is read from the same request object that was sent; what SendBlocking returns is
    // not needed.
    CloudServerResult result = ProcessCloudItemsResponse(*request);
    LogResult(methodName, result);
    return result;
}

CloudServerCommitResult CloudServer2::CommitItems(const std::optional<std::string>& forTessalTag, const Items& items) {
    CheckAuthentication(forTessalTag);
    std::map<std::string, CloudServerCommitInfo> commitInfo;
    // Fills commitInfo as a side effect. It describes what was sent and is handed out with the
    // result whatever status the server gives.
    RequestPtr request = PrepareCommitItemsRequest(items, commitInfo);
    // Whatever goes wrong while sending becomes a CloudException with the cause kept inside.
    try {
        SendBlocking(request);
    } catch (...) {
        throw CloudException("Commit request failed.", std::current_exception());
    }
    CloudServerResult processed = ProcessCloudItemsResponse(*request);
    CloudServerCommitResult result;
    result.status = processed.status;
    result.items = std::move(processed.items);
    result.errorMessage = std::move(processed.errorMessage);
    result.commitInfo = std::move(commitInfo);
    LogResult("CommitItems", result);
    return result;
}

RequestPtr CloudServer2::SendBlocking(RequestPtr request) {
    // The shorter of the two limits wins, and 0 or less means that a limit is not set. With 30 and
    // 10 the request gets 10, with 0 and 10 also 10, and with 30 and 0 it gets 30. This replaces
    // the timeout set when the request was prepared.
    float limit = m_timeout;
    if (m_blockingTimeout > 0 && (limit <= 0 || limit > m_blockingTimeout)) limit = m_blockingTimeout;
    request->SetTimeout(limit);
    return TessalAuthRequestExtensions::SendAuthenticated(std::move(request), *_tessalAuth);
}

// ---- Routines

namespace {

// Carries the outcome from the handler of the account check to the routine waiting for it. It
// starts as not ok, so a check that ends without calling its handler counts as failed.
struct CheckOutcome {
    bool ok = false;
    std::optional<std::string> errorMessage;
};

std::function<void(bool, const std::optional<std::string>&)> CheckInto(std::shared_ptr<CheckOutcome> check) {
    return [check](bool ok, const std::optional<std::string>& message) {
        check->ok = ok;
        check->errorMessage = message;
    };
}

} // namespace

engine::Routine CloudServer2::CheckAuthenticationCoroutine(std::shared_ptr<CloudServer2> self,
                                                           std::optional<std::string> expectedTessalTag,
                                                           CheckHandler completeHandler) {
    // Shared between this routine and the authenticator's callback. Without an answer, success
    // stays false and the check below refuses.
    struct Answer {
        bool reported = false;
        bool success = false;
        std::optional<Error> error;
    };
    auto answer = std::make_shared<Answer>();
    // Handles and routines go into locals before they are awaited: temporaries in a
    // suspending expression are not safe with every compiler.
    Authentication::AuthenticateCompleteHandler onAnswer = [answer](bool success, const std::optional<Error>& error) {
        answer->reported = true;
        answer->success = success;
        answer->error = error;
    };
    engine::RoutineHandle authenticating = self->_tessalAuth->AuthenticateAsync(std::move(onAnswer));
    co_yield authenticating;
    std::optional<std::string> refusal;
    // The exception is only turned into text here. The handler is called outside the try, so a
    // CloudException thrown by the handler itself is not mistaken for a refusal.
    try {
        self->CheckAuthenticationResult(expectedTessalTag, answer->success, answer->error);
    } catch (const CloudException& e) {
        refusal = e.what();
    }
    if (refusal) {
        LogError(*refusal);
        completeHandler(false, refusal);
        co_return;
    }
    completeHandler(true, std::nullopt);
}

// The operations differ only in the request they send and what they make of the
// reply: every failure on the way goes to `fail`, the read reply to `answer`.
engine::Routine CloudServer2::ExchangeCoroutine(std::shared_ptr<CloudServer2> self,
                                                std::optional<std::string> forTessalTag,
                                                std::function<RequestPtr()> prepareRequest, FailHandler fail,
                                                AnswerHandler answer) {
    // Shared with the handler made by CheckInto, which writes to it before the awaited check ends.
    auto check = std::make_shared<CheckOutcome>();
    engine::Routine checking = CheckAuthenticationCoroutine(self, forTessalTag, CheckInto(check));
    co_await std::move(checking);
    if (!check->ok) {
        fail(check->errorMessage.value_or(""));
        co_return;
    }
    RequestPtr request;
    // Only a CloudException is caught, which is why the Prepare methods wrap everything they catch
    // in one.
    std::optional<std::string> failure = CloudFailureOf([&] { request = prepareRequest(); });
    if (failure) {
        fail(*failure);
        co_return;
    }
    engine::RoutineHandle sending = TessalAuthRequestExtensions::SendAuthenticatedAsync(request, self->_tessalAuth);
    // The wait itself brings no outcome. A request that failed is noticed when its reply is read
    // below, and then goes to `fail` like the other failures.
    co_yield sending;
    CloudServerResult result;
    failure = CloudFailureOf([&] { result = self->ProcessCloudItemsResponse(*request); });
    if (failure) {
        // Every failure branch returns after `fail`, so `fail` and `answer` are not both called
        // for one request.
        fail(*failure);
        co_return;
    }
    answer(std::move(result));
}

// Not a coroutine itself: it binds the two endings and returns the routine of ExchangeCoroutine.
// methodName is kept as a bare pointer until the reply is logged, so it must outlive the routine,
// as the string literals passed here do.
engine::Routine CloudServer2::ItemsCoroutine(std::shared_ptr<CloudServer2> self,
                                             std::optional<std::string> forTessalTag,
                                             std::function<RequestPtr()> prepareRequest, const char* methodName,
                                             ResultHandler completeHandler) {
    return ExchangeCoroutine(
        std::move(self), std::move(forTessalTag), std::move(prepareRequest),
        [completeHandler](const std::string& errorMessage) { CompleteWithError(completeHandler, errorMessage); },
        [methodName, completeHandler](CloudServerResult result) {
            LogResult(methodName, result);
            completeHandler(result);
        });
}

engine::Routine CloudServer2::CommitItemsCoroutine(std::shared_ptr<CloudServer2> self,
                                                   std::optional<std::string> forTessalTag, Items items,
                                                   CommitHandler completeHandler) {
    // Filled while the request is prepared, handed over with the reply.
    auto commitInfo = std::make_shared<std::map<std::string, CloudServerCommitInfo>>();
    // self is copied and not moved here, because the builder captures it too and the order in
    // which arguments are evaluated is not fixed.
    return ExchangeCoroutine(
        self, std::move(forTessalTag),
        [self, items = std::move(items), commitInfo] { return self->PrepareCommitItemsRequest(items, *commitInfo); },
        [completeHandler](const std::string& errorMessage) {
            CompleteCommitItemsWithError(completeHandler, errorMessage);
        },
        [commitInfo, completeHandler](CloudServerResult processed) {
            CloudServerCommitResult result;
            result.status = processed.status;
            result.items = std::move(processed.items);
            // The reply comes after the builder has run, so the map is complete and can be moved
            // out.
            result.commitInfo = std::move(*commitInfo);
            LogResult("CommitItemsAsync", result);
            completeHandler(result);
        });
}

// ---- Account check

void CloudServer2::CheckAuthentication(const std::optional<std::string>& expectedTessalTag) {
    // Looks only at the present state and does not start a login, unlike the routine form. There
    // is no error to pass on, so a refusal reads "Not authenticated."
    CheckAuthenticationResult(expectedTessalTag, _tessalAuth->state() == TessalAuthState::Authorized, std::nullopt);
}

void CloudServer2::CheckAuthenticationResult(const std::optional<std::string>& expectedTessalTag, bool isAuthenticated,
                                             const std::optional<Error>& error) {
    // Comes before the tag check, so a missing login is not reported as a wrong account.
    if (!isAuthenticated) {
        if (error) throw CloudException("Authentication failed: " + error->ToString());
        throw CloudException("Not authenticated.");
    }
    // None accepts whichever account is logged in. This guards against records of one account
    // being exchanged with another.
    if (expectedTessalTag && *expectedTessalTag != _tessalAuth->tessalTag()) throw CloudException("Wrong tessal tag.");
}

// ---- Requests

RequestPtr CloudServer2::PrepareListItemsRequest() {
    try {
        RequestPtr request = TessalWebClient::CreateGet(ServiceUri::Join(_baseUri, API_ROUTE));
        // Asks for the items' metadata without their data, so items of such a reply can lack a
        // data stream.
        RequestExtensions::WithQueryParameter(request, "metaOnly", "true");
        RequestExtensions::WithHeader(request, "Accept", "application/bson");
        return RequestExtensions::WithTimeout(request, m_timeout);
    } catch (...) {
        throw CloudException("Failed preparing list items request.", std::current_exception());
    }
}

RequestPtr CloudServer2::PrepareUpdateItemsRequest(const Items& items) {
    try {
        RequestPtr request = TessalWebClient::CreateGet(ServiceUri::Join(_baseUri, API_ROUTE));
        // Tells the server which revisions are already here. With no usable revision the parameter
        // is missing.
        if (std::optional<std::string> refItems = BuildRefItemsQueryParameter(items))
            RequestExtensions::WithQueryParameter(request, "refItems", *refItems);
        RequestExtensions::WithQueryParameter(request, "metaOnly", "false");
        RequestExtensions::WithHeader(request, "Accept", "application/bson");
        // The reply carries item data, which is already compressed where it pays.
        RequestExtensions::WithAcceptGzip(request, false);
        return RequestExtensions::WithTimeout(request, m_timeout);
    } catch (...) {
        throw CloudException("Failed preparing update request.", std::current_exception());
    }
}

RequestPtr CloudServer2::PrepareCommitItemsRequest(const Items& items,
                                                   std::map<std::string, CloudServerCommitInfo>& commitInfo) {
    try {
        // The map may come in filled, and an old entry would look like a repeated name below.
        commitInfo.clear();
        RequestObject body;
        body.items.reserve(items.size());
        for (const CloudItemPtr& item : items) {
            if (!item) throw Utility::ArgumentNullException("items", "An item is null.");
            std::unique_ptr<Stream> stream = item->GetDataStream();
            CloudServerCommitInfo info;
            std::optional<std::vector<uint8_t>> data;
            bool zipped = false;
            if (stream) {
                // A stream that cannot seek is not asked for its length and goes through
                // compression whatever its size.
                const bool small = stream->CanSeek() && stream->Length() < m_minimumSizeForCompression;
                if (!small) {
                    int32_t crc = 0, inputLength = 0, outputLength = 0;
                    std::vector<uint8_t> gzip = Zip(*stream, crc, inputLength, outputLength);
                    // Compressed data is kept unless it came out larger: 100 bytes that became 120
                    // are sent plain, 100 that stayed 100 are sent zipped.
                    if (inputLength < outputLength) {
                        // Zip has read the first stream to its end, so the plain bytes need a new
                        // one.
                        stream = item->GetDataStream();
                    } else {
                        data = std::move(gzip);
                        zipped = true;
                        // The checksum covers the bytes before compression, as in the plain case
                        // below. It becomes the checksum in the item's record once the commit
                        // succeeds.
                        info = {crc, inputLength, outputLength};
                    }
                }
                if (!zipped && stream) {
                    std::vector<uint8_t> bytes = Utility::StreamExtensions::ReadAllBytes(*stream);
                    // Checked before the size is narrowed to 32 bits.
                    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
                        throw Utility::OverflowException("Item data is too large.");
                    const int32_t size = static_cast<int32_t>(bytes.size());
                    info = {Utility::Checksum::ComputeCrc32(bytes), size, size};
                    data = std::move(bytes);
                }
                stream.reset();
            }
            const std::string name = item->name();
            // A repeated name fails the whole commit, since the info is kept by name and could
            // describe only one of the two.
            if (!commitInfo.emplace(name, info).second)
                throw Utility::ArgumentException("An item with the same key has already been added. Key: " + name);
            RequestItem requestItem;
            requestItem.name = name;
            // Sends the item's revision back as a time: 3E8 goes out as one second after the
            // epoch. A new item without a revision has no time here.
            requestItem.lastModified = FromRevision(item->revision());
            requestItem.metadata = MakeMetadataDictionary(*item, zipped);
            requestItem.data = std::move(data);
            body.items.push_back(std::move(requestItem));
        }
        RequestPtr request = TessalWebClient::CreatePost(ServiceUri::Join(_baseUri, API_ROUTE));
        RequestExtensions::WithHeader(request, "Accept", "application/bson");
        RequestExtensions::WithTimeout(request, m_timeout);
        return RequestExtensions::WithBsonContent(request, body, *_bsonSerializer);
    } catch (...) {
        throw CloudException("Failed preparing commit request.", std::current_exception());
    }
}

// Compresses the stream in memory from its current position, and computes the checksum of the
// uncompressed bytes on the same pass, so the data is read only once.
std::vector<uint8_t> CloudServer2::Zip(Stream& data, int32_t& crc32Out, int32_t& inputLength, int32_t& outputLength) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    if (deflateInit2(&z, m_compressionLevel, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Utility::IOException("Could not start gzip compression at level " + std::to_string(m_compressionLevel));
    // Frees the compressor's state on every way out, including the exceptions below. It is
    // declared after the start succeeded, so there is a state to free.
    struct End {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } end{z};
    std::vector<uint8_t> out;
    std::vector<uint8_t> chunk(kZipChunk);
    uint8_t block[kZipChunk];
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t read = 0;
    // Calls deflate until it leaves room in the output block, as a full block can mean that more
    // is waiting. With 40000 bytes to put out, the passes give 16384, 16384 and 7232. When
    // finishing, it also goes on until the end of the stream is reported. Only Z_STREAM_ERROR is
    // fatal; a further call that finds nothing to do just adds no bytes.
    auto pump = [&](int flush) {
        int result;
        do {
            z.next_out = block;
            z.avail_out = sizeof block;
            result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) throw Utility::IOException("gzip compression failed");
            out.insert(out.end(), block, block + (sizeof block - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    for (;;) {
        const int32_t n = data.Read(chunk, 0, static_cast<int32_t>(chunk.size()));
        if (n <= 0) break;
        read += static_cast<uint64_t>(n);
        // Counted in 64 bits and tested at each piece, so too large an item stops early and the
        // narrowing at the end cannot overflow.
        if (read > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw Utility::OverflowException("Item data is too large.");
        crc = crc32(crc, chunk.data(), static_cast<uInt>(n));
        z.next_in = chunk.data();
        z.avail_in = static_cast<uInt>(n);
        // Uses up the whole piece before returning, which matters because the next read overwrites
        // the chunk next_in points into.
        pump(Z_NO_FLUSH);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    // Needed even for empty input: it writes what deflate still holds back and the gzip trailer.
    // An empty item thus comes out larger than it went in, and the caller sends it plain.
    pump(Z_FINISH);
    if (out.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Utility::OverflowException("Item data is too large.");
    crc32Out = static_cast<int32_t>(static_cast<uint32_t>(crc));
    inputLength = static_cast<int32_t>(read);
    outputLength = static_cast<int32_t>(out.size());
    return out;
}

// ---- Replies

CloudServerResult CloudServer2::ProcessCloudItemsResponse(const HTTP::IRequest& request) {
    const std::shared_ptr<HTTP::IResponse> response = request.response();
    // The content type is looked at before success, so an error reply that has an envelope is
    // reported with the server's own error and not just the status message.
    if (response && ResponseExtensions::IsBson(*response)) {
        ServiceResponse<ResponseObject> envelope;
        try {
            envelope = ResponseExtensions::ParseBson<ServiceResponse<ResponseObject>>(*response, *_bsonSerializer);
            // Thrown inside the try on purpose, so a missing status is reported as a parsing error
            // like other malformed replies.
            if (envelope.result && !envelope.result->status)
                throw Utility::FormatException("The reply's result has no status.");
        } catch (...) {
            throw CloudException("Error parsing response", std::current_exception());
        }
        // An envelope without a result is a failed request. A result with a status other than OK
        // is not: it is returned, and the caller judges the status.
        if (!envelope.result)
            throw CloudException("Request failed: " + (envelope.error ? envelope.error->ToString() : std::string()));
        CloudServerResult result;
        result.status = *envelope.result->status;
        // No list and an empty list stay different. CloudCommitAnswer leaves the records alone for
        // the first, but for the second marks every tracked item to be committed again.
        if (envelope.result->items) {
            result.items.emplace();
            result.items->reserve(envelope.result->items->size());
            for (RequestItem& item : *envelope.result->items)
                result.items->push_back(std::make_shared<Item>(std::move(item)));
        }
        return result;
    }
    // A reply in another format cannot be read even when the request succeeded, so both ways out
    // of here throw.
    if (request.isSuccessful()) throw CloudException("Request response had unexpected content type.");
    throw CloudException("Request failed: " + request.statusMessage());
}

// ---- Endings and logs

void CloudServer2::CompleteWithError(const ResultHandler& completeHandler, const std::string& errorMessage) {
    CloudServerResult result;
    result.status = CloudServerStatus::Error;
    result.errorMessage = errorMessage;
    completeHandler(result);
}

// As above for a commit. With neither items nor commit info set, CloudCommitAnswer changes no
// record and throws with this message.
void CloudServer2::CompleteCommitItemsWithError(const CommitHandler& completeHandler, const std::string& errorMessage) {
    CloudServerCommitResult result;
    result.status = CloudServerStatus::Error;
    result.errorMessage = errorMessage;
    completeHandler(result);
}

void CloudServer2::LogError(std::string_view message) {
    engine::Debug::LogError("[CloudServer2] " + std::string(message));
}

void CloudServer2::LogResult(std::string_view methodName, const CloudServerResult& result) {
    std::string text =
        "[CloudServer2] " + std::string(methodName) + " Status: " + StatusName(result.status) + ", Items: ";
    // "null" in the log means that the reply had no list; an empty list leaves the text after
    // "Items: " blank.
    if (!result.items) {
        text += "null";
    } else {
        for (size_t i = 0; i < result.items->size(); ++i) {
            // Dereferenced without a test, so the list must hold no null item;
            // ProcessCloudItemsResponse adds none.
            const ICloudItem& item = *(*result.items)[i];
            // Only this client's own items know their size on the wire; for another kind of item
            // the log shows a question mark.
            const auto* wire = dynamic_cast<const Item*>(&item);
            text += "\n  [" + std::to_string(i) + "] name: \"" + item.name() +
                    "\", revision: " + Quoted(item.revision()) +
                    ", modified: " + (item.isModified() ? "True" : "False") +
                    ", outOfDate: " + (item.isOutOfDate() ? "True" : "False") +
                    ", source: " + Quoted(item.sourceDescription()) +
                    ", installation: " + Quoted(item.sourceInstallationId()) +
                    ", dataVersion: " + std::to_string(item.dataVersion()) +
                    ", dataSize: " + (wire ? std::to_string(wire->wireSize()) : std::string("?"));
        }
    }
    engine::Debug::Log(text);
}

} // namespace Tessal::Common::Backend::Cloud
