#pragma once
#include "engine/text/Utf8.h"

// The storage code names the engine's UTF-8 coder by its old home.
namespace Tessal::Common::Utility {
namespace Utf8 = ::engine::Utf8;
} // namespace Tessal::Common::Utility
