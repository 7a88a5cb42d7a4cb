/*
 * Defaults the local record's special members in one place, where the code for its strings, maps
 * and pointers is generated.
 */
#include "storage/save/data/LocalData.h"

namespace Data::Save::Internal {

LocalData::LocalData() = default;
LocalData::LocalData(const LocalData&) = default;
LocalData::LocalData(LocalData&&) noexcept = default;
LocalData& LocalData::operator=(const LocalData&) = default;
LocalData& LocalData::operator=(LocalData&&) noexcept = default;
LocalData::~LocalData() = default;

} // namespace Data::Save::Internal
