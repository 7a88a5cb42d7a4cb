#pragma once
#include <cstdint>
#include <string>

// The headless game's developer tools: the benchmark report goes over the web
// client, screen captures are PNG files, and --benchmark NAME plays one of the game's
// benchmarks on the game scene and prints its metrics when it ends (or when the
// frames run out, which cuts it there). The benchmark plays on a throw-away copy
// of the player's save.
class HeadlessAutomation {
public:
    // Six hours: the longest benchmark is two.
    static constexpr int64_t kMaxFrames = 60LL * 60 * 60 * 6;

    // Installs the report's transport and the captures; with a benchmark name also
    // loads the game scene and starts it there. False, with a message on stderr,
    // when that cannot be done.
    static bool Begin(const std::string& benchmark);
    static bool Active();
};
