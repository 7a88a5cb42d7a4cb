#pragma once

// Scene-wide render switches kept as data (nothing is drawn). Main thread only.
namespace engine {

class RenderSettings {
public:
    static bool fog() { return s_fog; }
    static void SetFog(bool value) { s_fog = value; }

private:
    static inline bool s_fog = true;
};

} // namespace engine
