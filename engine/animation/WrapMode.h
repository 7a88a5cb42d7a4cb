#pragma once
#include <cstdint>

// How playback or a curve goes on past its end: Once stops (a curve holds its end
// value), Loop starts again from the beginning, PingPong runs back and forth,
// ClampForever holds the last value. Default leaves the choice to the owner.
namespace engine {

enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

} // namespace engine
