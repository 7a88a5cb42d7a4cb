/*
 * Merges a server answer into the records this class refers to, and turns a bad status into an
 * exception. Apply is the way in: when the answer carries a list, it has TakeListedItems update
 * and save the records, and only then looks at the status. TakeListedItems makes two passes, first
 * over the tracked names to find what the server lacks, then over the server's items to take or
 * flag differing revisions. FromListing gives a plain listing the shape of a commit answer, so it
 * can go the same way.
 */
#include "cloudsave/sync/CloudCommitAnswer.h"

#include "cloudsave/sync/CloudException.h"
#include "cloudsave/sync/CloudItemNames.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Tessal::Common::Backend::Cloud {

namespace {

bool IsEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// None and empty both mean "no revision".
bool SameRevision(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Plain == would tell none from "" and report a change where neither side has a revision.
    return IsEmpty(a) ? IsEmpty(b) : a == b;
}

} // namespace

CloudServerCommitResult CloudCommitAnswer::FromListing(const CloudServerResult& list) {
    CloudServerCommitResult result;
    result.status = list.status;
    result.items = list.items;
    // An empty map rather than none: nothing was sent, so no checksum can be found in it.
    result.commitInfo.emplace();
    return result;
}

void CloudCommitAnswer::Apply(const std::string& method, const std::vector<CloudItemPtr>& committedItems,
                              const std::optional<CloudServerCommitResult>& answer) {
    if (!answer) throw CloudException(method + " failed with status: Error");
    const CloudServerCommitResult& result = *answer;
    // Must come before the switch, which throws. An OutOfDate answer thus still marks the items it
    // lists, and the marks are saved before the caller sees the exception.
    if (result.items) TakeListedItems(method, committedItems, result);
    switch (result.status) {
    case CloudServerStatus::OK:
        return;
    case CloudServerStatus::OutOfDate:
        throw CloudException(method + " failed because local data is out of date.");
    default:
        if (result.errorMessage) throw CloudException(method + " failed with error: " + *result.errorMessage);
        throw CloudException(method +
                             " failed with status: " + boost::describe::enum_to_string(result.status, "Unknown"));
    }
}

void CloudCommitAnswer::TakeListedItems(const std::string& method, const std::vector<CloudItemPtr>& committedItems,
                                        const CloudServerCommitResult& result) {
    using WorkingCopy::ItemMetadata;
    const bool ok = result.status == CloudServerStatus::OK;
    auto committed = [&](const std::string& name) {
        // With a status other than OK nothing counts as committed, so an item that was sent is
        // treated like the others below.
        return ok && std::any_of(committedItems.begin(), committedItems.end(),
                                 [&](const CloudItemPtr& item) { return item->name() == name; });
    };
    const std::vector<CloudItemPtr>& theirs = *result.items;
    // The names are copied first because the loop below writes into the map they come from.
    std::vector<std::string> files;
    files.reserve(_meta.items.size());
    for (const auto& [name, record] : _meta.items)
        files.push_back(name);
    for (const std::string& name : files) {
        auto listed = std::find_if(theirs.begin(), theirs.end(),
                                   [&](const CloudItemPtr& item) { return item && item->name() == name; });
        if (listed == theirs.end() || IsEmpty((*listed)->revision())) {
            // Missing on the server: to be committed again.
            const ItemMetadata& record = _meta.items.at(name);
            _meta.items.insert_or_assign(name,
                                         record.WithRevision(std::nullopt).WithIsModified(true).WithIsOutOfDate(false));
        }
    }
    for (const CloudItemPtr& their : theirs) {
        if (!their) continue;
        const std::string name = their->name();
        if (!_names.AcceptServerItem(name, method)) continue;
        const ItemMetadata& record = _meta.items.at(name);
        // Also skips an item listed with an empty revision: the first pass cleared its record's
        // revision, both sides now have none, and it stays marked for the next commit.
        if (SameRevision(their->revision(), record.revision)) continue;
        if (committed(name)) {
            // Stays 0 when the answer has no commit info for the name.
            int32_t crc = 0;
            if (result.commitInfo) {
                if (auto info = result.commitInfo->find(name); info != result.commitInfo->end())
                    crc = info->second.crc32;
            }
            _meta.items.insert_or_assign(name, ItemMetadata(*their, crc));
        } else {
            _meta.items.insert_or_assign(name,
                                         record.WithIsOutOfDate(true).WithServerDataVersion(their->dataVersion()));
        }
    }
    // The tag is taken only while the records have none; one already stored is not replaced.
    const std::optional<std::string> serverTag = _server->tessalTag();
    if (!_meta.tessalTag && serverTag) _meta.tessalTag = serverTag;
    _records.Save(_meta);
}

} // namespace Tessal::Common::Backend::Cloud
