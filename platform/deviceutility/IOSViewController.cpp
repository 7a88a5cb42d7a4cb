/*
 * Sends view-controller requests to static native entry points, and only when the platform is iOS.
 * The setters go through CallNative, which ignores the outcome, while the inset and height getters
 * go through Answer, which prefers a native number and otherwise looks for an emulated phone
 * matching the screen. Nothing is cached, so each getter asks again on every call.
 */
#include "platform/deviceutility/IOSViewController.h"

#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Screen.h"

#include <optional>

namespace {

bool OnIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

void CallNative(const char* entryPoint, engine::NativeValue argument) {
    if (OnIOS())
        engine::NativeBridge::TryCallStatic(IOSViewController::NATIVE_CLASS, entryPoint, {std::move(argument)});
}

// The native answer when there is one of the right kind.
std::optional<int64_t> NativeInt(const char* entryPoint) {
    if (!OnIOS()) return std::nullopt;
    const std::optional<engine::NativeValue> answer =
        engine::NativeBridge::TryCallStatic(IOSViewController::NATIVE_CLASS, entryPoint);
    // The kind is checked before AsInt. An answer of another kind counts as no answer, which sends
    // the caller on to the emulated values.
    if (!answer || answer->kind() != engine::NativeValue::Kind::Int) return std::nullopt;
    return answer->AsInt();
}

// Width and height are in pixels, the other three in points. The table rows rely on this field
// order.
struct EmulatedPhone {
    int32_t width, height, topInset, bottomInset, heightInPoints;
};
// Both phones have three pixels to a point: 2436 / 3 = 812 and 2688 / 3 = 896.
constexpr EmulatedPhone kPhones[] = {{1125, 2436, 44, 34, 812}, {1242, 2688, 44, 34, 896}};

// Needs an exact match in portrait order; 2436 × 1125 finds nothing.
const EmulatedPhone* Emulated() {
    for (const EmulatedPhone& phone : kPhones)
        if (engine::Screen::width() == phone.width && engine::Screen::height() == phone.height) return &phone;
    return nullptr;
}

// The member pointer picks which figure to return, so the three getters share one fallback. A
// native 0 still wins, as the optional tests presence and not the value; without a native answer a
// 1125 × 2436 screen gives 44 for topInset.
int32_t Answer(const char* entryPoint, int32_t EmulatedPhone::*field) {
    if (const std::optional<int64_t> native = NativeInt(entryPoint)) return static_cast<int32_t>(*native);
    const EmulatedPhone* phone = Emulated();
    return phone ? phone->*field : 0;
}

} // namespace

void IOSViewController::ShowStatusBar(bool show) {
    CallNative("_ShowStatusBar", show);
}

void IOSViewController::SetStatusBarStyle(IOSStatusBarStyle style) {
    CallNative("_SetStatusBarStyle", static_cast<int32_t>(style));
}

void IOSViewController::SetStatusBarAnimation(IOSStatusBarAnimation anim) {
    CallNative("_SetStatusBarAnimation", static_cast<int32_t>(anim));
}

void IOSViewController::SetProtectedEdges(IOSUIRectEdge sides) {
    CallNative("_SetEdgeProtection", static_cast<int32_t>(sides));
}

void IOSViewController::ShowHomeIndicator(bool show) {
    CallNative("_SetHomeIndicator", show);
}

bool IOSViewController::IsSimulator() {
    if (!OnIOS()) return false;
    const std::optional<engine::NativeValue> answer =
        engine::NativeBridge::TryCallStatic(NATIVE_CLASS, "_GetIsSimulator");
    return answer && answer->kind() == engine::NativeValue::Kind::Bool && answer->AsBool();
}

int32_t IOSViewController::GetTopInsetInPoints() {
    return Answer("_GetTopInsetInPoints", &EmulatedPhone::topInset);
}

int32_t IOSViewController::GetBottomInsetInPoints() {
    return Answer("_GetBottomInsetInPoints", &EmulatedPhone::bottomInset);
}

int32_t IOSViewController::GetDeviceHeightInPoints() {
    return Answer("_GetDeviceHeightInPoints", &EmulatedPhone::heightInPoints);
}
