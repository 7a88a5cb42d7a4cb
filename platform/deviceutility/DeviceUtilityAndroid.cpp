/*
 * Carries device calls to a Java object and brings its two kinds of late answer back to C++
 * callbacks. Awake registers the dialog receiver and makes the Java object, so it has to run
 * before any call that goes to Java. A popup checks its callback in to the shared ticket store and
 * sends the ticket along; the answer names that ticket, which is checked out and run. Advertising
 * identifier requests carry no ticket: their callbacks wait in a list on the component, and one
 * answer serves all that are waiting.
 */
#include "platform/deviceutility/DeviceUtilityAndroid.h"

#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "storage/Exceptions.h"
#include "storage/json/text/TessalJson.h"

#include <any>
#include <cctype>
#include <charconv>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessal::Common::Plugins::DeviceUtility::Internal {

using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Utility::Depository;

namespace {

using ButtonHandler = std::function<void(int32_t)>;

// A decimal int32 with an optional sign, as the ticket travels; none when it is not one.
std::optional<int32_t> ParseTicket(std::string_view field) {
    std::string_view text = StringExtensions::Trim(field);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand: " +42 "
    // gives 42.
    if (text.starts_with('+')) text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field has to be used up: "12x" stops at the x and gives none, as do an empty field
    // and 3000000000, which does not fit an int32.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

DeviceUtilityAndroid* DeviceUtilityAndroid::CreatePlugin() {
    // Every Init makes a receiver of its own; they share the ticket store, so a
    // dialog's answer finds its callback whichever receiver takes it.
    engine::GameObject* receiver = engine::GameObject::Create(CALLBACK_RECEIVER_NAME);
    // Otherwise a scene load would destroy the receiver, and OnDestroy would drop the callbacks of
    // dialogs still open.
    engine::DontDestroyOnLoad(receiver);
    return receiver->AddComponent<DeviceUtilityAndroid>();
}

void DeviceUtilityAndroid::Awake() {
    // The handler holds `this`, so it must not run once the component is gone; the connection is
    // kept in a member to tie it to the component.
    m_receiver = engine::NativeBridge::RegisterReceiver(
        CALLBACK_RECEIVER_NAME, kDismissMessage,
        [this](const std::string& message) { _callback_alertViewDidDismissWithButtonIndex(message); });
    _androidBridge = engine::NativeBridge::NewObject(kJavaClassName);
}

// Returns true only after Java accepted the request and the callback joined the list. An interop
// error is logged and becomes false here, unlike in the plain queries, which let it through.
bool DeviceUtilityAndroid::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    bool started = false;
    try {
        started = engine::NativeBridge::Call<bool>(_androidBridge, kAdvertisingIdMethod);
    } catch (const engine::NativeBridgeException& e) {
        LogError(e.what(), this);
        return false;
    }
    if (!started) return false;
    // Registered at the first accepted request and only once per component; later requests just
    // add to the list that the handler empties.
    if (!m_advertisingIdReceiverSet) {
        m_advertisingIdReceiverSet = true;
        m_advertisingIdReceiver = engine::NativeBridge::RegisterReceiver(
            CALLBACK_RECEIVER_NAME, kAdvertisingIdMessage, [this](const std::string& message) {
                namespace Json = Tessal::Common::Serialization::Parsing;
                std::string id;
                // This text stays when the message cannot be parsed or is not an object. For a
                // readable object it is replaced by the "error" text, or by an empty one:
                // {"id":"abc","trackingEnabled":true} gives "abc", true and no error.
                std::string error = "Unreadable advertising identifier answer";
                bool tracking = false;
                try {
                    const storage::Value answer = Json::TessalJson::Deserialize(message, true);
                    if (const auto& object = answer.AsDict()) {
                        const storage::Value* idValue = object->Find("id");
                        const storage::Value* trackingValue = object->Find("trackingEnabled");
                        const storage::Value* errorValue = object->Find("error");
                        id = idValue && idValue->AsString() ? *idValue->AsString() : std::string();
                        tracking = trackingValue && trackingValue->TryGet<bool>() && *trackingValue->TryGet<bool>();
                        error = errorValue && errorValue->AsString() ? *errorValue->AsString() : std::string();
                    }
                } catch (const std::exception&) {
                }
                // The list is moved out before the callbacks run, so one that asks again joins a
                // fresh list and does not grow the vector being looped over.
                std::vector<AdvertisingIdCallback> waiting = std::move(m_advertisingIdCallbacks);
                m_advertisingIdCallbacks.clear();
                for (AdvertisingIdCallback& waiter : waiting)
                    waiter(id, tracking, error);
            });
    }
    m_advertisingIdCallbacks.push_back(std::move(callback));
    return true;
}

void DeviceUtilityAndroid::OnDestroy() {
    // Matches the `this` given to CheckIn, so only callbacks deposited by this receiver are
    // removed, not those of another receiver sharing the store.
    Depository::RemoveByContext(this);
}

void DeviceUtilityAndroid::LogError(const std::string& message, const engine::Object* context) {
    SDebug::LogError("[DeviceUtilityAndroid] " + message, context);
}

std::string DeviceUtilityAndroid::JavaText(const char* method) {
    // Fetched as a NativeValue first so that null can be tested before the conversion to text.
    engine::NativeValue value = engine::NativeBridge::Call(_androidBridge, method);
    return value.IsNull() ? std::string() : value.As<std::string>();
}

int32_t DeviceUtilityAndroid::JavaInt(const char* method) {
    return engine::NativeBridge::Call<int32_t>(_androidBridge, method);
}

// Install calls this on a new bridge, so it is normally the first call on the Java object and
// relies on Awake having made it.
void DeviceUtilityAndroid::SetDeviceUtilityDebugEnabled(bool val) {
    engine::NativeBridge::Call(_androidBridge, kDebugLogEnabledSetter, {val});
}

std::string DeviceUtilityAndroid::GetUserDataPath() {
    std::string path = JavaText("getUserDataPath");
    // JavaText turns null into the empty text, so this one test catches both.
    if (path.empty()) throw Utility::InvalidOperationException("Could not get user data path");
    return path;
}

std::string DeviceUtilityAndroid::GetCachePath() {
    std::string path = JavaText("getCachePath");
    if (path.empty()) throw Utility::InvalidOperationException("Could not get cache path");
    return path;
}

float DeviceUtilityAndroid::GetBatteryTemperature() {
    return engine::NativeBridge::Call<float>(_androidBridge, "getBatteryTemperature");
}

void DeviceUtilityAndroid::SetDeviceClipBoard(const std::string& text) {
    engine::NativeBridge::Call(_androidBridge, "setDeviceClipBoard", {text});
}

void DeviceUtilityAndroid::SendUserToAppSettings() {
    engine::NativeBridge::Call(_androidBridge, "sendUserToAppSettings");
}

bool DeviceUtilityAndroid::IsTablet() {
    return engine::NativeBridge::Call<bool>(_androidBridge, "isTablet");
}

void DeviceUtilityAndroid::ShowNativePopup(const std::string& title, const std::string& message,
                                           const std::string& cancelButton,
                                           const std::optional<std::string>& optionalButton1,
                                           const std::optional<std::string>& optionalButton2,
                                           DismissCallback onDismissed) {
    // Zero tells that no callback was checked in; it still travels to Java, and the cleanup below
    // skips it.
    int32_t ticket = 0;
    if (onDismissed) {
        // The labels are captured as copies because the dialog is answered after this method has
        // returned and the caller's strings may be gone.
        ButtonHandler handler = [onDismissed = std::move(onDismissed), optionalButton1, optionalButton2,
                                 cancelButton](int32_t button) {
            if (button == ANDROID_BUTTON_NEUTRAL)
                onDismissed(optionalButton2);
            else if (button == ANDROID_BUTTON_POSITIVE)
                onDismissed(optionalButton1);
            else
                onDismissed(cancelButton);
        };
        // Deposited as a ButtonHandler because the answer casts the deposit back to exactly this
        // type; another callable type would not be found.
        ticket = Depository::CheckIn(std::move(handler), this);
    }
    // A missing label goes to Java as null, which stays distinct from a label that is an empty
    // text.
    auto label = [](const std::optional<std::string>& text) {
        return text ? engine::NativeValue(*text) : engine::NativeValue(nullptr);
    };
    try {
        engine::NativeBridge::Call(
            _androidBridge, "showNativePopup",
            {ticket, title, message, cancelButton, label(optionalButton1), label(optionalButton2)});
    } catch (...) {
        // When the call failed no answer is expected, so the callback is taken back out of the
        // store before the error goes on to the caller.
        if (ticket != 0) Depository::CheckOut(ticket);
        throw;
    }
}

// For "17;-3" the ticket is 17 and the trimmed code "3" becomes -3, the neutral button, so the
// callback gets the second optional label. A code that is neither -1 nor -3 gives the cancel
// label.
void DeviceUtilityAndroid::_callback_alertViewDidDismissWithButtonIndex(const std::string& message) {
    std::vector<std::string_view> fields = StringExtensions::Split(message, PARAMETER_SEPARATOR);
    std::optional<int32_t> ticket = fields.size() == 2 ? ParseTicket(fields[0]) : std::nullopt;
    if (!ticket) {
        LogError("Malformed dialog callback message", this);
        return;
    }
    std::string_view code = StringExtensions::Trim(fields[1], " -");
    // An empty or longer code ends here, before CheckOut, so the ticket keeps its callback.
    if (code.size() != 1) return;
    // "-1" and "1" both name the positive button; a character that is no digit reads as 1.
    int32_t button = std::isdigit(static_cast<unsigned char>(code[0])) ? -(code[0] - '0') : 1;

    std::any deposit = Depository::CheckOut(*ticket);
    // The pointer form of any_cast gives null for an empty deposit or another type instead of
    // throwing. The handler lives inside `deposit`, which therefore has to last until the call
    // below is done.
    const ButtonHandler* handler = std::any_cast<ButtonHandler>(&deposit);
    if (!handler || !*handler) return;
    // Whatever the callback raises counts as a failed answer: caught and logged.
    try {
        (*handler)(button);
    } catch (...) {
        LogError("Malformed dialog callback message", this);
    }
}

} // namespace Tessal::Common::Plugins::DeviceUtility::Internal
