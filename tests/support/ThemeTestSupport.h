#pragma once
#include "engine/loop/Debug.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "platform/DeviceInfo.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"
#include "support/TrackTestSupport.h"
#include "track/meshes/CombineableMesh.h"
#include "track/themes/ThemeManager.h"

#include <memory>
#include <string>
#include <vector>

namespace themetest {

// The device profile made anew at the level, through the testers' override.
inline void SetDeviceLevel(DeviceInfo::PerformanceLevel level) {
    const bool debug = Globals::DEBUG;
    Globals::DEBUG = true;
    DebugSave::SetOverridePerformanceLevel(static_cast<int32_t>(level));
    DeviceInfo::ResetForTests();
    EXPECT_EQ(DeviceInfo::Instance().performanceLevel(), level);
    DebugSave::SetOverridePerformanceLevel(-1);
    Globals::DEBUG = debug;
}

// A mesh of `vertices` positions along x, with one triangle list per entry.
inline std::shared_ptr<engine::Mesh> MakeMesh(const std::string& name, int32_t vertices,
                                              const std::vector<std::vector<int32_t>>& subMeshes = {{0, 1, 2}}) {
    auto mesh = std::make_shared<engine::Mesh>(name, 0);
    std::vector<engine::Vector3> positions;
    positions.reserve(static_cast<size_t>(vertices));
    for (int32_t i = 0; i < vertices; ++i)
        positions.push_back({static_cast<float>(i), 0, 0});
    mesh->SetVertices(std::move(positions));
    for (size_t s = 0; s < subMeshes.size(); ++s)
        mesh->SetTriangles(subMeshes[s], static_cast<int32_t>(s));
    return mesh;
}

// A scene object showing the mesh with the materials.
inline engine::GameObject* MakeModel(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                     std::vector<std::shared_ptr<engine::Material>> materials,
                                     engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->materials() = std::move(materials);
    return go;
}

// The thirteen ground and track models of a theme, each a small combinable mesh
// named after its part (ground parts 4 vertices, track parts 10, gates and special 30).
inline GroundAssetGroup GroundModels() {
    GroundAssetGroup g;
    auto material = std::make_shared<engine::Material>("Ground");
    auto make = [&](const std::string& name, int vertices) {
        engine::GameObject* go = MakeModel(name, MakeMesh(name, vertices), {material});
        go->AddComponent<CombineableMesh>();
        return go->transform();
    };
    g.Ground = make("Ground", 4);
    g.GroundShadowMid = make("GroundShadowMid", 4);
    g.GroundShortShadowStart = make("GroundShortShadowStart", 4);
    g.GroundShortShadowEnd = make("GroundShortShadowEnd", 4);
    g.Track = make("Track", 10);
    g.TrackShadowStart = make("TrackShadowStart", 10);
    g.TrackShadowMid = make("TrackShadowMid", 10);
    g.TrackShadowEnd = make("TrackShadowEnd", 10);
    g.TrackShortShadowStart = make("TrackShortShadowStart", 10);
    g.TrackShortShadowEnd = make("TrackShortShadowEnd", 10);
    g.TracksGates = make("TracksGates", 30);
    g.TracksGatesShadow = make("TracksGatesShadow", 30);
    g.TracksSpecial = make("TracksSpecial", 30);
    return g;
}

// Engine, pools and device as the track tests have them, plus a clean set of
// global shader values and no registered theme manager.
class ThemeTest : public tracktest::TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        engine::Shader::ResetForTests();
        ThemeManager::ResetForTests();
    }
    void TearDown() override {
        ThemeManager::ResetForTests();
        engine::Shader::ResetForTests();
        TrackTest::TearDown();
    }
    ThemeManager* MakeManager(std::shared_ptr<Theme> theme) {
        engine::GameObject* go = engine::GameObject::Create("ThemeManager");
        auto* manager = go->AddComponent<ThemeManager>();
        manager->SetTheme(std::move(theme));
        return manager;
    }
};

} // namespace themetest
