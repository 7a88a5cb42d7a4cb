#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// --benchmark NAME plays one of the game's benchmarks on the game scene and prints
// its metrics when it ends (or when the frames run out, which cuts it there), and
// the messages the benchmark would show. The benchmark plays on a throw-away copy
// of the player's save.
class HeadlessAutomation {
public:
    // Six hours: the longest benchmark is two.
    static constexpr int64_t kMaxFrames = 60LL * 60 * 60 * 6;

    // With a benchmark name loads the game scene and starts it there; nothing
    // without one. False, with a message on stderr, when that cannot be done.
    static bool Begin(const std::string& benchmark);
    static bool Active();
    // The pooled clones the benchmark listed ("{FRAME=n: name,name,};{FRAME=m: ...}"),
    // told by count: "N clones in F frames: name N, name N, ..." with the most
    // cloned first and at most `kinds` names, the rest counted together.
    static std::string CloneCounts(std::string_view entries, size_t kinds = 8);
};
