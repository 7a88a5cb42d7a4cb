#pragma once
#include "platform/capture/ScreenCapture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One picture of each camera, taken at once: the whole capture happens in the
// constructor (anti-aliasing 8), and the render target is released before it
// returns. Errors reach the caller, as the capture's own do.
namespace DevTools {

class CaptureScreenshot : public Tessal::Common::Capture::ScreenCapture {
public:
    static constexpr int32_t kAntiAliasing = 8;

    CaptureScreenshot(const std::filesystem::path& captureFolder, const std::string& fileName, int32_t width,
                      int32_t height, engine::Camera* camera);
    CaptureScreenshot(const std::filesystem::path& captureFolder, const std::string& fileName, int32_t width,
                      int32_t height, std::vector<engine::Camera*> cameras);
};

// Raise a test error on demand, so that error reporting can be tried.
class ExceptionTester {
public:
    static constexpr const char* kMessage = "TestException";
    [[noreturn]] void Throw();
    [[noreturn]] void ThrowUnhandled();
};

class ExceptionReportTest {
public:
    [[noreturn]] static void ThrowException();
};

} // namespace DevTools
