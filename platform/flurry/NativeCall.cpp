#include "platform/flurry/NativeCall.h"

#include "foundation/logging/SDebug.h"

#include <string>

namespace Tessal::Common::FlurryAnalytics::Internal {

void CallNativeOrLog(const char* library, const char* entryPoint, const engine::NativeArgs& args,
                     const char* bridgeName) {
    try {
        engine::NativeBridge::CallStatic(library, entryPoint, args);
    } catch (const engine::NativeBridgeException& e) {
        SDebug::LogError("[" + std::string(bridgeName) + "] " + e.what());
    }
}

} // namespace Tessal::Common::FlurryAnalytics::Internal
