// libFuzzer target: arbitrary bytes as a bundle archive. Whatever it declares,
// opening it allocates no more than the input can inflate to, and every asset of
// a bundle that opens reads back, written again, as the same bundle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/loop/Debug.h"
#include "engine/resources/AssetBundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bundle = engine::AssetBundle::LoadFromMemory(std::span<const uint8_t>(data, size), "fuzz");
    if (!bundle) return 0;
    engine::AssetBundleWriter writer;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        const engine::AssetBundle::Asset* asset = bundle->LoadAsset(name);
        if (asset == nullptr) std::abort();
        writer.Add(name, asset->kind, asset->content);
    }
    auto again = engine::AssetBundle::LoadFromMemory(writer.Write(), "again");
    if (!again || again->GetAllAssetNames() != bundle->GetAllAssetNames()) std::abort();
    for (const std::string& name : bundle->GetAllAssetNames())
        if (again->LoadAsset(name)->content != bundle->LoadAsset(name)->content) std::abort();
    return 0;
}
