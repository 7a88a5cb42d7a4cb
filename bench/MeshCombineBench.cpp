// Merging a chunk's meshes at run time, against a plain copy of the same vertex and
// index data into one buffer (the floor any merge pays: it moves the same bytes
// without transforming positions, rotating normals or sorting indices by material).
//  - BM_Ours_CombineChunk / BM_Peer_CopyChunk: a whole chunk at once; the counter
//    "us/10k vertices" gives the time per 10,000 vertices.
//  - BM_Ours_QueueFrame / BM_Peer_CopyOneMesh: one frame of the work-load queue
//    while chunk merges are queued (one source mesh per step), against copying one
//    source mesh.
// Repetitions are interleaved; the ratios (ours / peer) are printed at the end.
#include "EngineScope.h"

#include "bench/RatioReporter.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "track/meshes/MeshUtil.h"
#include "track/meshes/WorkLoadQueue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kModels = 40;
constexpr int kVerticesPerModel = 250; // 10,000 per chunk

// A chunk of scenery: kModels models, two materials each, spread along the track.
struct Chunk {
    engine::GameObject* root = nullptr;
    std::vector<ObjectModelInfo> infos;

    Chunk() {
        root = engine::GameObject::Create("Chunk");
        auto a = std::make_shared<engine::Material>("A");
        auto b = std::make_shared<engine::Material>("B");
        for (int m = 0; m < kModels; ++m) {
            auto mesh = std::make_shared<engine::Mesh>("m", 0);
            std::vector<engine::Vector3> v, n;
            std::vector<engine::Vector2> uv;
            for (int i = 0; i < kVerticesPerModel; ++i) {
                v.push_back({static_cast<float>(i % 7), static_cast<float>(i % 5), static_cast<float>(i)});
                n.push_back({0, 1, 0});
                uv.push_back({0.1f * (i % 10), 0.2f});
            }
            std::vector<int32_t> first, second;
            for (int i = 0; i + 2 < kVerticesPerModel; i += 3)
                (i % 2 ? second : first).insert((i % 2 ? second : first).end(), {i, i + 1, i + 2});
            mesh->SetVertices(std::move(v));
            mesh->SetNormals(std::move(n));
            mesh->SetUV(std::move(uv));
            mesh->SetTriangles(std::move(first), 0);
            mesh->SetTriangles(std::move(second), 1);
            engine::GameObject* go = engine::GameObject::Create("model");
            go->transform()->SetParent(root->transform(), false);
            go->transform()->SetLocalPosition({static_cast<float>(m % 3 - 1) * 20, 0, static_cast<float>(m) * 9});
            go->transform()->SetLocalEulerAngles({0, static_cast<float>(m * 17), 0});
            auto* filter = go->AddComponent<engine::MeshFilter>();
            filter->SetSharedMesh(mesh);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->materials() = {a, b};
            infos.push_back({renderer, filter});
        }
    }
};

// The peer: every source's positions, normals, texture coordinates and indices
// appended to one buffer, indices offset, nothing transformed.
struct PlainBuffer {
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<int32_t> indices;

    void Reserve(size_t count) {
        vertices.reserve(count);
        normals.reserve(count);
        uv.reserve(count);
        indices.reserve(count);
    }
    void Append(const engine::Mesh& mesh) {
        const auto offset = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
        normals.insert(normals.end(), mesh.normals().begin(), mesh.normals().end());
        uv.insert(uv.end(), mesh.uv().begin(), mesh.uv().end());
        for (int32_t s = 0; s < mesh.subMeshCount(); ++s)
            for (int32_t index : mesh.GetTriangles(s))
                indices.push_back(index + offset);
    }
};

void Per10k(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kModels * kVerticesPerModel);
    // Seconds per (iterations x 10k vertices), in microseconds.
    state.counters["us/10k vertices"] =
        benchmark::Counter(1e-6 * kModels * kVerticesPerModel / 1e4,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Ours_CombineChunk(benchmark::State& state) {
    EngineScope scope;
    Chunk chunk;
    for (auto _ : state) {
        ModelInfo merged = MeshUtil::CombineMeshes(chunk.root, chunk.infos);
        benchmark::DoNotOptimize(merged.Mesh.get());
    }
    Per10k(state);
}
BENCHMARK(BM_Ours_CombineChunk);

void BM_Peer_CopyChunk(benchmark::State& state) {
    EngineScope scope;
    Chunk chunk;
    for (auto _ : state) {
        PlainBuffer buffer;
        buffer.Reserve(kModels * kVerticesPerModel);
        for (const ObjectModelInfo& info : chunk.infos)
            buffer.Append(*info.MeshFilter->sharedMesh());
        benchmark::DoNotOptimize(buffer.vertices.data());
    }
    Per10k(state);
}
BENCHMARK(BM_Peer_CopyChunk);

// Frames of the queue with chunk merges waiting; refilled outside the timing.
void BM_Ours_QueueFrame(benchmark::State& state) {
    EngineScope scope;
    Chunk chunk;
    WorkLoadQueue* queue = WorkLoadQueue::Instance();
    int merged = 0;
    for (auto _ : state) {
        if (queue->IsIdle()) {
            state.PauseTiming();
            for (int i = 0; i < 4; ++i)
                queue->EnqueueWork(
                    MeshUtil::CombineMeshesAsync(chunk.root, chunk.infos, [&merged](const ModelInfo&) { ++merged; }));
            state.ResumeTiming();
        }
        queue->Update();
    }
    benchmark::DoNotOptimize(merged);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ours_QueueFrame);

void BM_Peer_CopyOneMesh(benchmark::State& state) {
    EngineScope scope;
    Chunk chunk;
    PlainBuffer buffer;
    buffer.Reserve(kModels * kVerticesPerModel);
    size_t next = 0;
    for (auto _ : state) {
        if (next == chunk.infos.size()) {
            state.PauseTiming();
            buffer = PlainBuffer{};
            buffer.Reserve(kModels * kVerticesPerModel);
            next = 0;
            state.ResumeTiming();
        }
        buffer.Append(*chunk.infos[next++].MeshFilter->sharedMesh());
        benchmark::DoNotOptimize(buffer.vertices.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Peer_CopyOneMesh);

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    {
        // Both sides must move the same data before their speed means anything.
        EngineScope scope;
        Chunk chunk;
        ModelInfo merged = MeshUtil::CombineMeshes(chunk.root, chunk.infos);
        PlainBuffer buffer;
        for (const ObjectModelInfo& info : chunk.infos)
            buffer.Append(*info.MeshFilter->sharedMesh());
        size_t indices = 0;
        for (int32_t s = 0; merged && s < merged.Mesh->subMeshCount(); ++s)
            indices += merged.Mesh->GetTriangles(s).size();
        if (!merged || merged.Mesh->vertexCount() != static_cast<int32_t>(buffer.vertices.size()) ||
            indices != buffer.indices.size()) {
            std::fprintf(stderr, "the merge and the plain copy disagree on the chunk's data\n");
            return 1;
        }
    }
    RatioReporter reporter(
        {{"BM_Ours_CombineChunk", "BM_Peer_CopyChunk"}, {"BM_Ours_QueueFrame", "BM_Peer_CopyOneMesh"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
