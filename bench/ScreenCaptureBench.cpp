// One 1920x1080 capture of a camera to a PNG file (render into the off-screen
// target, read back, encode, write), next to the engine's PNG encode of the same
// pixels written straight to a file. Repetitions are interleaved; the ratio
// (ours / peer) is printed at the end.
#include "BenchFolder.h"
#include "EngineScope.h"
#include "RatioReporter.h"

#include "devtools/capture/CaptureScreenshot.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
const engine::Color kBackground{0.19f, 0.3f, 0.47f, 1.0f};

void BM_CaptureScreenshot1080p(benchmark::State& state) {
    EngineScope scope;
    BenchFolder folder("capture-bench");
    engine::Camera* camera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kBackground);
    for (auto _ : state)
        DevTools::CaptureScreenshot capture(folder.path, "frame", kWidth, kHeight, camera);
}
BENCHMARK(BM_CaptureScreenshot1080p)->Unit(benchmark::kMillisecond);

void BM_EncodeToPNGAndWrite1080p(benchmark::State& state) {
    BenchFolder folder("capture-bench");
    for (auto _ : state) {
        engine::Texture2D texture(kWidth, kHeight);
        texture.Fill(kBackground);
        const std::vector<uint8_t> png = texture.EncodeToPNG();
        std::ofstream(folder.path / "frame.png", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}
BENCHMARK(BM_EncodeToPNGAndWrite1080p)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_CaptureScreenshot1080p", "BM_EncodeToPNGAndWrite1080p"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
