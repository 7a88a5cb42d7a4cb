#pragma once
#include "cloudsave/sync/CloudWorkingCopyRecords.h"
#include "cloudsave/sync/ICloudItem.h"
#include "cloudsave/sync/ICloudServer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// How the server's answer to a commit or a metadata refresh goes into the records:
// the items it committed take their new revision and checksum, tracked items it
// lacks are to be committed again, newer revisions of the others mark them out of
// date, and the account is learnt. A failed answer is thrown as a CloudException
// after the records took what it lists. Part of CloudWorkingCopy; main thread only.
namespace Tessal::Common::Backend::Cloud {

class CloudItemNames;

class CloudCommitAnswer {
public:
    CloudCommitAnswer(WorkingCopy::Metadata& meta, const WorkingCopy::RecordsFile& records, const CloudItemNames& names,
                      const std::shared_ptr<ICloudServer>& server)
        : _meta(meta), _records(records), _names(names), _server(server) {}
    CloudCommitAnswer(const CloudCommitAnswer&) = delete;
    CloudCommitAnswer& operator=(const CloudCommitAnswer&) = delete;

    // A listing read as the answer of a commit that sent nothing.
    static CloudServerCommitResult FromListing(const CloudServerResult& list);
    // None is a failure of `method` with status Error; the records are saved when the
    // answer lists the items.
    void Apply(const std::string& method, const std::vector<CloudItemPtr>& committedItems,
               const std::optional<CloudServerCommitResult>& answer);

private:
    void TakeListedItems(const std::string& method, const std::vector<CloudItemPtr>& committedItems,
                         const CloudServerCommitResult& result);

    WorkingCopy::Metadata& _meta;
    const WorkingCopy::RecordsFile& _records;
    const CloudItemNames& _names;
    const std::shared_ptr<ICloudServer>& _server;
};

} // namespace Tessal::Common::Backend::Cloud
