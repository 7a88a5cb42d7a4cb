/*
 * Saves a screenshot while the object is being constructed, and offers functions that throw a test
 * error. The single-camera constructor wraps its camera in a list and delegates to the other one.
 */
#include "devtools/capture/CaptureScreenshot.h"

#include <stdexcept>

namespace DevTools {

CaptureScreenshot::CaptureScreenshot(const std::filesystem::path& captureFolder, const std::string& fileName,
                                     int32_t width, int32_t height, engine::Camera* camera)
    : CaptureScreenshot(captureFolder, fileName, width, height, std::vector<engine::Camera*>{camera}) {}

CaptureScreenshot::CaptureScreenshot(const std::filesystem::path& captureFolder, const std::string& fileName,
                                     int32_t width, int32_t height, std::vector<engine::Camera*> cameras)
    : ScreenCapture(captureFolder, width, height, std::move(cameras), kAntiAliasing) {
    // This class's own destructor does not run when its constructor throws, so the failing path
    // has to clean up before passing the error on.
    try {
        SaveScreenshot(fileName);
    } catch (...) {
        Cleanup();
        throw;
    }
    Cleanup();
}

void ExceptionTester::Throw() {
    throw std::runtime_error(kMessage);
}

void ExceptionTester::ThrowUnhandled() {
    throw std::runtime_error(kMessage);
}

void ExceptionReportTest::ThrowException() {
    ExceptionTester().Throw();
}

} // namespace DevTools
