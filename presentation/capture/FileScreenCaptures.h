#pragma once
#include "presentation/hooks/ScreenCaptures.h"

// The screen captures of this build: PNG files written by the platform's capture.
// Installed in ScreenCaptures at start-up.
class FileScreenCaptures : public IScreenCaptures {
public:
    std::unique_ptr<IScreenCapture> Create(const std::filesystem::path& folder, int32_t width, int32_t height,
                                           const std::vector<engine::Camera*>& cameras, int32_t antiAliasing) override;
};
