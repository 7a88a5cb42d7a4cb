/*
 * Turns the texts that native stores send into product lists, result codes and callbacks, and
 * routes each message to the handler set for its name. Text is cut by Split, numbers go through
 * ParseNumber, and input that does not fit comes back as an error text, a failure code or an empty
 * optional. The listener registers one receiver per message name and looks the handler up at
 * delivery, so handlers can be replaced or cleared without registering again.
 */
#include "store/native/NativeStoreMessages.h"

#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/text/WholeNumber.h"

#include <algorithm>
#include <span>

namespace InAppPurchase::Internal {

std::vector<std::string> NativeStoreMessages::Split(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(SEPARATOR, start);
        // What follows the last separator is a field too, so the result always has at least one:
        // "" gives one empty field, "a;" gives "a" and "". ParseProductList relies on this when it
        // reads fields[0].
        if (at == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string NativeStoreMessages::Join(const std::vector<std::string>& fields, size_t count) {
    // A count larger than the list is cut down, so the span never reaches past the vector.
    const std::span<const std::string> first(fields.data(), std::min(count, fields.size()));
    return Tessal::Common::Utility::StringUtility::ArrayToString(first, std::string_view(&SEPARATOR, 1));
}

std::string NativeStoreMessages::JoinIds(const std::vector<std::string>& productIds) {
    std::string ids;
    for (const std::string& id : productIds) {
        // The test looks at the text so far, not at the position: "", "a", "", "b" becomes "a;;b".
        if (!ids.empty()) ids += SEPARATOR;
        ids += id;
    }
    return ids;
}

std::optional<int64_t> NativeStoreMessages::ParseNumber(std::string_view text) {
    return ParseWholeNumber<int64_t>(text);
}

NativeStoreMessages::ProductList NativeStoreMessages::ParseProductList(std::string_view text) {
    ProductList list;
    const std::vector<std::string> fields = Split(text);
    const std::optional<int64_t> count = ParseNumber(fields[0]);
    if (!count || *count < 0) {
        list.error = "the product count \"" + fields[0] + "\" is no number";
        return list;
    }
    // Two products need 2 * 4 + 1 = 9 fields. The product is unsigned because a huge count would
    // overflow int64_t, which is undefined.
    const uint64_t expected = static_cast<uint64_t>(*count) * 4 + 1;
    // The first test stops counts whose product wraps around: 2^62 * 4 + 1 wraps to 1, which would
    // match a text holding nothing but the count.
    if (*count > static_cast<int64_t>(fields.size()) || fields.size() != expected) {
        list.error = "a list of " + std::to_string(*count) + " products has " + std::to_string(fields.size()) +
                     " fields, not " + std::to_string(expected);
        return list;
    }
    list.records.reserve(static_cast<size_t>(*count));
    // Field 0 is the count, so records start at 1, 5, 9 and so on. A count of 0 leaves one field
    // and the loop does not run.
    for (size_t i = 1; i + 3 < fields.size(); i += 4) {
        ProductRequestResultInfo record;
        record.Init(fields[i], fields[i + 1], fields[i + 2], fields[i + 3]);
        list.records.push_back(std::move(record));
    }
    return list;
}

InternalPurchaseResult NativeStoreMessages::FailureCode(std::string_view text) {
    // A text that is no number becomes -1, which no case lists, so it ends in the default.
    switch (ParseNumber(text).value_or(-1)) {
    case 0:
        return InternalPurchaseResult::Completed;
    case 2:
        return InternalPurchaseResult::Canceled;
    case 3:
        return InternalPurchaseResult::AlreadyOwned;
    case 4:
        return InternalPurchaseResult::ItemUnavailable;
    default:
        return InternalPurchaseResult::Failed;
    }
}

RestoreFinishedResult NativeStoreMessages::RestoreCode(std::string_view text, bool cancels) {
    switch (ParseNumber(text).value_or(-1)) {
    case 1:
        return RestoreFinishedResult::NothingToRestore;
    case 2:
        return RestoreFinishedResult::Completed;
    case 3:
        return cancels ? RestoreFinishedResult::Canceled : RestoreFinishedResult::Failed;
    default:
        return RestoreFinishedResult::Failed;
    }
}

NativeStoreMessages::Failure NativeStoreMessages::ReadFailure(const std::string& message, size_t purchaseFields) {
    const std::vector<std::string> fields = Split(message);
    // With two purchase fields, "id;order;2" is split into the purchase "id;order" and the result
    // Canceled.
    if (fields.size() == purchaseFields + 1) return {Join(fields, purchaseFields), FailureCode(fields.back())};
    return {message, InternalPurchaseResult::Failed};
}

void NativeStoreMessages::AnswerProductRequest(const std::string& message, const ProductInfoRequestDelegate& answer,
                                               std::string_view provider, void (*logError)(const std::string&)) {
    ProductList list = ParseProductList(message);
    if (!list.error.empty()) {
        logError(std::string(provider) + " ERROR: Malformed message from native code: " + message);
        if (answer) answer(false, {});
        return;
    }
    if (answer) answer(true, list.records);
}

std::optional<engine::NativeValue> NativeStoreMessages::Call(const engine::NativeObject& instance, const char* method,
                                                             const engine::NativeArgs& args,
                                                             void (*logError)(const std::string&)) {
    if (!instance) return std::nullopt;
    try {
        return engine::NativeBridge::Call(instance, method, args);
    } catch (const engine::NativeBridgeException& e) {
        logError(e.what());
        return std::nullopt;
    }
}

bool NativeStoreMessages::IsTrue(const std::optional<engine::NativeValue>& answer) {
    // The kind is checked before AsBool, so an answer of another type counts as false.
    return answer && answer->kind() == engine::NativeValue::Kind::Bool && answer->AsBool();
}

void NativeCallbackListener::SetHandler(const std::string& messageName, Handler handler) {
    // Asked before the assignment, because operator[] adds the name. A known name already has its
    // receiver; a second one would run the handler twice per message.
    const bool known = m_handlers.contains(messageName);
    m_handlers[messageName] = std::move(handler);
    if (known) return;
    // The object's name is read here, so the component must already sit on its named object.
    m_connections.push_back(engine::NativeBridge::RegisterReceiver(gameObject()->name(), messageName,
                                                                   [this, messageName](const std::string& message) {
                                                                       auto found = m_handlers.find(messageName);
                                                                       if (found != m_handlers.end() && found->second)
                                                                           found->second(message);
                                                                   }));
}

bool NativeCallbackListener::HasHandler(const std::string& messageName) const {
    auto found = m_handlers.find(messageName);
    return found != m_handlers.end() && found->second;
}

void NativeCallbackListener::HandleProductRequests(const char* succeeded, const char* failed,
                                                   const ProductInfoRequestDelegate& answer, std::string_view provider,
                                                   void (*logError)(const std::string&)) {
    // The delegate is held by reference: it must outlive these handlers, and a delegate assigned
    // to it later is the one called.
    SetHandler(succeeded, [&answer, provider, logError](const std::string& message) {
        NativeStoreMessages::AnswerProductRequest(message, answer, provider, logError);
    });
    SetHandler(failed, [&answer](const std::string&) {
        if (answer) answer(false, {});
    });
}

void NativeCallbackListener::ClearHandlers() {
    // The names stay in the map with empty handlers, so SetHandler still knows that their
    // receivers exist.
    for (auto& entry : m_handlers)
        entry.second = nullptr;
}

} // namespace InAppPurchase::Internal
