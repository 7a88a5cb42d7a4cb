#pragma once
// The phone bridges' call into the native analytics library.
#include "engine/native/NativeBridge.h"

namespace Tessal::Common::FlurryAnalytics::Internal {

// Calls the library's static entry point; a failed call is logged under the bridge's
// name, not thrown: analytics never stop the game.
void CallNativeOrLog(const char* library, const char* entryPoint, const engine::NativeArgs& args,
                     const char* bridgeName);

} // namespace Tessal::Common::FlurryAnalytics::Internal
