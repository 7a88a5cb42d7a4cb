// fuzz-links: events
// libFuzzer target: arbitrary text as the daily word service's answer: its fields,
// its check, the server's time it carries, and its lifetime from that time and from
// the calendar's ends. Oracles: the fields join back to the answer; a lifetime said
// to fit gives an end the calendar holds, the tester's extra second included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/loop/Debug.h"
#include "events/wordhunt/WordHuntManager.h"

namespace {

void CheckLifetime(DateTime from, int64_t seconds) {
    if (!WordHuntManager::ExpiryFits(from, seconds)) return;
    try {
        (void)(from + TimeSpan(seconds * TimeSpan::TicksPerSecond));
        (void)(from + TimeSpan((seconds + 1) * TimeSpan::TicksPerSecond));
    } catch (const std::exception&) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // refused answers are logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = WordHuntManager::SplitFields(body);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i)
        joined += (i ? ";" : "") + fields[i];
    if (joined != body) std::abort();
    (void)WordHuntManager::SHA1HashCheck(fields, "ABCD123");
    const std::optional<DateTime> serverTime =
        fields.size() >= 10 ? WordHuntManager::ServerTimeOf(fields) : std::nullopt;
    // The lifetime as a number from the last field, else from the raw bytes.
    int64_t seconds = 0;
    if (!fields.empty()) {
        try {
            seconds = std::stoll(fields.back());
        } catch (const std::exception&) {
            std::memcpy(&seconds, data, std::min(size, sizeof seconds));
        }
    }
    for (DateTime from : {serverTime.value_or(DateTime::MinValue()), DateTime::MinValue(), DateTime::MaxValue(),
                          DateTime(2026, 12, 31, 10, 0, 0, DateTimeKind::Utc)})
        CheckLifetime(from, seconds);
    return 0;
}
