/*
 * Reads an item's bytes through the stream the item opens, which the unique_ptr releases on every
 * path, exceptions included.
 */
#include "cloudsave/sync/ICloudItem.h"

#include "storage/Exceptions.h"
#include "storage/files/StreamExtensions.h"

namespace Tessal::Common::Backend::Cloud {

std::optional<std::vector<uint8_t>> CloudItemExtensions::GetBytes(const ICloudItem& item) {
    std::unique_ptr<Utility::Stream> stream = item.GetDataStream();
    if (!stream) return std::nullopt;
    return Utility::StreamExtensions::ReadAllBytes(*stream);
}

int32_t CloudItemExtensions::WriteToStream(const ICloudItem& item, Utility::Stream& stream) {
    std::unique_ptr<Utility::Stream> data = item.GetDataStream();
    // Checked before the copy starts, so the target stream is untouched when the item has no data.
    if (!data) throw Utility::ArgumentNullException("stream");
    return Utility::StreamExtensions::CopyTo(*data, stream);
}

} // namespace Tessal::Common::Backend::Cloud
