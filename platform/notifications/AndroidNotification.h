#pragma once
#include "platform/notifications/INotifications.h"

#include <string>
#include <variant>

// One notification the Java plugin handed back: its JSON payload text, parsed on
// the first access to any accessor and kept parsed. Keys are case-sensitive; numbers
// without a fraction are 64-bit integers. A payload that is not a JSON object, or not
// JSON at all, has no keys.
namespace Tessal::Common::Plugins::Notifications::Internal {

class AndroidNotification final : public INotification {
public:
    explicit AndroidNotification(std::string payload) : _payload(std::move(payload)) {}

    std::optional<std::string> alert() override;
    // The payload's integer "badge" as its low 32 bits; 0 when it is no integer.
    int32_t badge() override;
    std::optional<std::string> sound() override;
    storage::Value Item(std::string_view key) override;

private:
    const storage::Value& Parsed();
    std::optional<std::string> TextAt(std::string_view key);

    // The text as delivered until first read, then the parsed value.
    std::variant<std::string, storage::Value> _payload;
};

} // namespace Tessal::Common::Plugins::Notifications::Internal
