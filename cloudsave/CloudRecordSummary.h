#pragma once
#include "cloudsave/sync/CloudUserData.h"
#include "cloudsave/sync/ICloudItem.h"
#include "storage/save/data/CloudData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What the cloud save says about a cloud record without the service: the data
// version of a build, the progress summary shown beside a record, and the record
// read back from a copy's bytes. Part of CloudSave; no state of its own.
namespace Cloud::Internal {

class CloudRecordSummary {
public:
    // major × 1000000 + minor × 1000 + patch; fallback (logged) for anything else.
    static int32_t DataVersionOf(const std::string& bundleVersion, int32_t fallback);
    // The player's own record, with the awards objects' own percentage.
    static std::shared_ptr<Tessal::Common::Backend::Cloud::CloudUserData> MakeUserData();
    static std::shared_ptr<Tessal::Common::Backend::Cloud::CloudUserData>
    MakeUserData(const Data::Save::Internal::CloudData& record);
    static std::optional<Data::Save::Internal::CloudData>
    ReadRecordOf(const Tessal::Common::Backend::Cloud::ICloudItem& item);
    static std::shared_ptr<Tessal::Common::Backend::Cloud::CloudUserData> MakeNewUserData();

private:
    static std::shared_ptr<Tessal::Common::Backend::Cloud::CloudUserData>
    Summarize(const Data::Save::Internal::CloudData& record, float awardsPercentage);
};

} // namespace Cloud::Internal
