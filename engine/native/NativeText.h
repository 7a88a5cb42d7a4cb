#pragma once
#include "engine/native/NativeBridge.h"

#include <string>

// A native value as the simulated natives record it: a text as it is, a boolean as
// true or false, an integer in decimals, a double as `doubles` says; null, arrays
// and objects as the empty text.
namespace engine {

// How a double is written: as nothing, or in std::to_string's six decimals.
enum class NativeDoubleText { Blank, Decimal };

std::string NativeText(const NativeValue& value, NativeDoubleText doubles = NativeDoubleText::Blank);

} // namespace engine
