#include "platform/notifications/AndroidNotification.h"

#include "foundation/logging/SDebug.h"
#include "storage/json/text/TessalJson.h"

#include <exception>

namespace Tessal::Common::Plugins::Notifications::Internal {

const storage::Value& AndroidNotification::Parsed() {
    if (const std::string* text = std::get_if<std::string>(&_payload)) {
        storage::Value parsed;
        try {
            parsed = Serialization::Parsing::TessalJson::Deserialize(std::string_view(*text), false);
        } catch (const std::exception& e) {
            // Outside bytes: a broken payload has no keys rather than failing its reader.
            SDebug::LogWarning(std::string("[AndroidNotification] Unreadable payload: ") + e.what());
        }
        _payload = std::move(parsed);
    }
    return std::get<storage::Value>(_payload);
}

storage::Value AndroidNotification::Item(std::string_view key) {
    const storage::Value& parsed = Parsed();
    if (!parsed.IsDict()) return {};
    const storage::Value* value = parsed.AsDict()->Find(key);
    return value ? *value : storage::Value();
}

std::optional<std::string> AndroidNotification::TextAt(std::string_view key) {
    storage::Value value = Item(key);
    if (const std::string* text = value.AsString()) return *text;
    return std::nullopt;
}

std::optional<std::string> AndroidNotification::alert() {
    return TextAt("alert");
}

std::optional<std::string> AndroidNotification::sound() {
    return TextAt("sound");
}

int32_t AndroidNotification::badge() {
    storage::Value value = Item("badge");
    if (const int64_t* number = value.TryGet<int64_t>())
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*number)));
    return 0;
}

} // namespace Tessal::Common::Plugins::Notifications::Internal
