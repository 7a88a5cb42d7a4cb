#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/InAppPurchaseTypes.h"

// The rules the native store bridges share: answers arrive as named messages with
// one text, addressed to a scene object of a fixed name; texts are ";"-separated
// fields with empty fields kept and no escaping.
namespace InAppPurchase::Internal {

class NativeStoreMessages {
public:
    static constexpr char SEPARATOR = ';';

    static std::vector<std::string> Split(std::string_view text);
    static std::string Join(const std::vector<std::string>& fields, size_t count);

    // The count N, then productId, localizedPrice, title and description per
    // product: exactly 4 × N + 1 fields. A separator inside a store title or
    // description breaks that count; the error says what was wrong.
    struct ProductList {
        std::vector<ProductRequestResultInfo> records;
        std::string error; // empty when the list was read
    };
    static ProductList ParseProductList(std::string_view text);

    // A decimal number and nothing else.
    static std::optional<int64_t> ParseNumber(std::string_view text);
    // The error code of a failed purchase. A failure is never a completion: 0, as
    // any unknown code or a text that is no number, reads as Failed.
    static InternalPurchaseResult FailureCode(std::string_view text);
};

// The behaviour on a provider's callback object: one handler per message name,
// called with the message's text while it is set. Messages reach it while the
// component lives.
class NativeCallbackListener : public engine::Behaviour {
public:
    using Handler = std::function<void(const std::string& message)>;
    NativeCallbackListener() = default;
    // Its receivers are its own: a copy would receive nothing.
    NativeCallbackListener(const NativeCallbackListener&) = delete;
    NativeCallbackListener& operator=(const NativeCallbackListener&) = delete;
    void SetHandler(const std::string& messageName, Handler handler);
    bool HasHandler(const std::string& messageName) const;
    void ClearHandlers();

private:
    std::map<std::string, Handler> m_handlers;
    std::vector<engine::Connection> m_connections;
};

} // namespace InAppPurchase::Internal
