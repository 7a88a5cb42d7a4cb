// fuzz-links: cloudsave_sync
// libFuzzer target: arbitrary bytes as a cloud-save reply: the BSON envelope read
// into the reply's records, as the server client reads it, and each item made from
// what was read. Oracles: an envelope that reads writes back and reads again to the
// same bytes; an item's revision names its instant to the millisecond, and the
// instant it names has the same revision.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "backend/services/ServiceResponse.h"
#include "cloudsave/sync/CloudServer2.h"
#include "engine/loop/Debug.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // refused answers are logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tessal::Common::Backend::ServiceResponse;
    using Tessal::Common::Backend::Cloud::CloudServer2;
    using Tessal::Common::Utility::BsonSerializerExtensions;
    using Envelope = ServiceResponse<CloudServer2::ResponseObject>;
    Tessal::Common::Serialization::TessalSerializer serializer;
    Envelope envelope;
    try {
        envelope = BsonSerializerExtensions::FromBson<Envelope>(serializer, std::span<const uint8_t>(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const std::vector<uint8_t> written = BsonSerializerExtensions::ToBson(serializer, envelope);
    const Envelope again = BsonSerializerExtensions::FromBson<Envelope>(serializer, written);
    if (BsonSerializerExtensions::ToBson(serializer, again) != written) std::abort();
    if (!envelope.result || !envelope.result->items) return 0;
    for (CloudServer2::RequestItem& read : *envelope.result->items) {
        const std::optional<DateTime> modified = read.lastModified;
        const CloudServer2::Item item(std::move(read));
        if (!modified) continue;
        // The revision is the instant to the millisecond: it reads back to within one
        // of it, and that reads back to the same revision.
        const std::optional<DateTime> back = CloudServer2::FromRevision(item.revision());
        if (!back || CloudServer2::ToRevision(back) != item.revision()) std::abort();
        const int64_t apart = modified->Ticks() - back->Ticks();
        if (apart <= -TimeSpan::TicksPerMillisecond || apart >= TimeSpan::TicksPerMillisecond) std::abort();
    }
    return 0;
}
