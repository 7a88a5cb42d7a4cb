#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/purchase/InAppPurchaseTypes.h"

// The rules the native store bridges share: answers arrive as named messages with
// one text, addressed to a scene object of a fixed name; texts are ";"-separated
// fields with empty fields kept and no escaping.
namespace InAppPurchase::Internal {

class NativeStoreMessages {
public:
    static constexpr char SEPARATOR = ';';

    static std::vector<std::string> Split(std::string_view text);
    static std::string Join(const std::vector<std::string>& fields, size_t count);
    // The product ids of a request as one text; empty ids before the first
    // non-empty one add nothing.
    static std::string JoinIds(const std::vector<std::string>& productIds);

    // The count N, then productId, localizedPrice, title and description per
    // product: exactly 4 × N + 1 fields. A separator inside a store title or
    // description breaks that count; the error says what was wrong. The
    // logged line names only the message.
    struct ProductList {
        std::vector<ProductRequestResultInfo> records;
        std::string error; // empty when the list was read
    };
    static ProductList ParseProductList(std::string_view text);

    // A decimal number and nothing else.
    static std::optional<int64_t> ParseNumber(std::string_view text);
    // The error code of a failed purchase: 0 Completed, 1 Failed, 2 Canceled,
    // 3 AlreadyOwned, 4 ItemUnavailable; any other code, or a text that is no
    // number, reads as Failed. A completed purchase still has to verify where the
    // store signs its purchases.
    static InternalPurchaseResult FailureCode(std::string_view text);
    // The code a restore ends with: 1 NothingToRestore, 2 Completed, 3 Canceled where
    // the store reports cancels (`cancels`); any other code, or no number, Failed.
    static RestoreFinishedResult RestoreCode(std::string_view text, bool cancels);

    // A failed purchase's message: its purchase fields and failure code when it has
    // one field more than a purchase, else the whole text as a plain failure.
    struct Failure {
        std::string purchase;
        InternalPurchaseResult result;
    };
    static Failure ReadFailure(const std::string& message, size_t purchaseFields);

    // Answers a product request from the list in its message. A malformed list is
    // logged through `logError` (prefixed by `provider`) and answered as a failure:
    // nothing else would ever answer the request.
    static void AnswerProductRequest(const std::string& message, const ProductInfoRequestDelegate& answer,
                                     std::string_view provider, void (*logError)(const std::string&));

    // Calls a method of the native store object; none without the object or when the
    // call throws (its error goes to `logError`).
    static std::optional<engine::NativeValue> Call(const engine::NativeObject& instance, const char* method,
                                                   const engine::NativeArgs& args,
                                                   void (*logError)(const std::string&));
    // Whether a call's answer is the flag true.
    static bool IsTrue(const std::optional<engine::NativeValue>& answer);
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
    // A listener of the type on a new object of that name, kept across scene loads.
    template <class Listener>
    static engine::Ref<Listener> CreateOn(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Create(objectName);
        engine::DontDestroyOnLoad(object);
        return engine::Ref<Listener>(object->AddComponent<Listener>());
    }

    void SetHandler(const std::string& messageName, Handler handler);
    // The two answers to a product request: the list (read as
    // NativeStoreMessages::AnswerProductRequest does), or a failure.
    void HandleProductRequests(const char* succeeded, const char* failed, const ProductInfoRequestDelegate& answer,
                               std::string_view provider, void (*logError)(const std::string&));
    // Messages that each end a purchase with a fixed result, handed to the
    // provider's `end`; set in the order given.
    template <class Provider>
    void HandlePurchaseEnds(Provider* provider, void (Provider::*end)(const std::string&, InternalPurchaseResult),
                            std::initializer_list<std::pair<const char*, InternalPurchaseResult>> ends) {
        for (const auto& entry : ends) {
            const InternalPurchaseResult result = entry.second;
            SetHandler(entry.first,
                       [provider, end, result](const std::string& message) { (provider->*end)(message, result); });
        }
    }
    bool HasHandler(const std::string& messageName) const;
    void ClearHandlers();

private:
    std::map<std::string, Handler> m_handlers;
    std::vector<engine::Connection> m_connections;
};

} // namespace InAppPurchase::Internal
