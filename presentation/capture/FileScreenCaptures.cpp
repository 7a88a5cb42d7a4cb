/*
 * Puts the platform's screen capture behind the IScreenCapture interface: the factory hands out an
 * adapter that passes each call straight to the capture it holds.
 */
#include "presentation/capture/FileScreenCaptures.h"

#include "platform/capture/ScreenCapture.h"

namespace {

class FileScreenCapture : public IScreenCapture {
public:
    FileScreenCapture(const std::filesystem::path& folder, int32_t width, int32_t height,
                      const std::vector<engine::Camera*>& cameras, int32_t antiAliasing)
        : m_capture(folder, width, height, cameras, antiAliasing) {}
    void SaveScreenshot(const std::string& name) override { m_capture.SaveScreenshot(name); }
    void Cleanup() override { m_capture.Cleanup(); }

private:
    // Held by value, so the platform capture lives exactly as long as the adapter.
    Tessal::Common::Capture::ScreenCapture m_capture;
};

} // namespace

std::unique_ptr<IScreenCapture> FileScreenCaptures::Create(const std::filesystem::path& folder, int32_t width,
                                                           int32_t height, const std::vector<engine::Camera*>& cameras,
                                                           int32_t antiAliasing) {
    // The caller owns the returned capture, and each call makes a new one.
    return std::make_unique<FileScreenCapture>(folder, width, height, cameras, antiAliasing);
}
