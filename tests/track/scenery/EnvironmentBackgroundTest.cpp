/*
 * Builds scenery backgrounds from small hand-made themes and checks the layers, skyline pieces,
 * landmarks and culling entries that result. A test fills the theme, lets Make create the
 * component, then calls ResetBackground, which turns the theme's layer and culling descriptions
 * into live ones. From there the tests send segment events or call UpdateLayer and look at the
 * built layer, not at the description they passed in. The theme has to be filled before
 * ResetBackground, since that call does the building.
 */
#include "track/scenery/EnvironmentBackground.h"

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "support/ThemeTestSupport.h"
#include "track/scenery/MoveSceneObject.h"

using namespace themetest;

namespace {

// Makes a one-material prefab whose local bounds carry the width. The skyline fill spaces its
// pieces by that width, so it is the value the tests below vary.
BackgroundObject* Piece(const std::string& name, float width, bool movable) {
    engine::GameObject* go = engine::GameObject::CreateAsset(name);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetLocalBounds(engine::Bounds({0, 0, 0}, {width, 10, 1}));
    renderer->materials() = {std::make_shared<engine::Material>("Skyline")};
    go->AddComponent<MoveSceneObject>();
    auto* object = go->AddComponent<BackgroundObject>();
    object->_movable = movable;
    return object;
}

std::vector<float> Xs(const std::vector<BackgroundObject*>& objects) {
    std::vector<float> xs;
    for (BackgroundObject* o : objects)
        xs.push_back(o->transform()->localPosition().x);
    return xs;
}

} // namespace

class EnvironmentBackgroundTest : public ThemeTest {
protected:
    EnvironmentBackground* Make() {
        engine::GameObject* go = engine::GameObject::Create("Background");
        // The object stays inactive until SetTheme has run, so the theme is already in place when
        // activation wakes the component.
        go->SetActive(false);
        auto* background = go->AddComponent<EnvironmentBackground>();
        background->SetTheme(&theme);
        go->SetActive(true);
        return background;
    }
    Theme theme;
};

TEST_F(EnvironmentBackgroundTest, CullingBlocksGrowWithTheMainRoute) {
    BackgroundCulling tube;
    tube.EnvironmentType = EnvironmentType::Tube;
    theme._background.Culling = {tube};
    EnvironmentBackground* background = Make();
    background->ResetBackground(theme);
    // An open block gets a provisional end that moves ahead of the route: one segment gives 9000 +
    // 180 = 9180, the second pushes it to 9180 + 16200 = 25380. The filler at 9270 is not on the
    // main route and changes nothing; the one at 9360 is, and it replaces the provisional end with
    // the real one.
    const struct {
        EnvironmentKind kind;
        int32_t z;
        bool mainRoute;
        int32_t start, end;
    } events[] = {
        {EnvironmentKind::Tube, 9000, true, 9000, 9180},
        {EnvironmentKind::Tube, 9180, true, 9000, 25380},
        {EnvironmentKind::FillersLow, 9270, false, 9000, 25380},
        {EnvironmentKind::FillersLow, 9360, true, 9000, 9360},
    };
    for (const auto& e : events) {
        background->OnEnvironmentSegmentSpawned(e.kind, e.z, e.mainRoute);
        const auto& blocks = background->CullingEntries()[0]->Blocks();
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks.front().CullingStartGamePositionZ, e.start) << "z " << e.z;
        EXPECT_EQ(blocks.front().CullingEndGamePositionZ, e.end) << "z " << e.z;
    }
    background->OnMenuScreenShown();
    EXPECT_TRUE(background->CullingEntries()[0]->Blocks().empty());
    // Culling meshes draw after every layer.
    EXPECT_EQ(background->CullingEntries()[0]->CullingRenderer()->material()->renderQueue(), 1005);
}

TEST_F(EnvironmentBackgroundTest, SkylineFillOverhangsTheRightLimitByUpToOnePiece) {
    // Pieces start at -350 and are added while the last one is short of 750. Width 100 ends on 750
    // exactly with 12 pieces; width 250 goes from 650 to 900 with its sixth; width 1200 needs a
    // second piece at -350 + 1200 = 850.
    const struct {
        float width;
        size_t pieces;
        float lastX;
    } cases[] = {{100, 12, 750}, {250, 6, 900}, {1200, 2, 850}};
    for (const auto& c : cases) {
        BackgroundLayer layer;
        layer.Name = "City";
        layer.LayerIndex = 2;
        layer.SkylineFillObjectPrefabs = {Piece("block", c.width, true)};
        theme._background.Layers = {layer};
        EnvironmentBackground* background = Make();
        background->ResetBackground(theme);
        BackgroundLayer& built = *background->Layers()[0];
        const std::vector<float> xs = Xs(built._movingSkylineFillObjects);
        ASSERT_EQ(xs.size(), c.pieces) << "width " << c.width;
        EXPECT_FLOAT_EQ(xs.front(), -350);
        EXPECT_FLOAT_EQ(xs.back(), c.lastX);
        BackgroundObject* first = built._movingSkylineFillObjects.front();
        EXPECT_EQ(first->name().rfind("City - block", 0), 0u);
        EXPECT_FLOAT_EQ(first->transform()->localPosition().z, -10);
        EXPECT_EQ(first->GetComponent<engine::MeshRenderer>()->sharedMaterial()->renderQueue(), 1003);
        engine::Destroy(background->gameObject());
        // Runs a frame after the Destroy so that the old background is gone before the next width
        // builds its own.
        Frame();
    }
}

TEST_F(EnvironmentBackgroundTest, ZeroWidthPieceStopsTheFillWithAnError) {
    engine::ScopedLogCapture log;
    BackgroundLayer layer;
    layer.SkylineFillObjectPrefabs = {Piece("flat", 0, true)};
    theme._background.Layers = {layer};
    EnvironmentBackground* background = Make();
    background->ResetBackground(theme);
    // A width of 0 would leave the next position where it was, so the fill has to give up. The
    // piece whose width was measured already exists by then: it stays in _backgroundObjects, but
    // does not join the moving ones.
    EXPECT_TRUE(background->Layers()[0]->_movingSkylineFillObjects.empty());
    EXPECT_EQ(background->Layers()[0]->_backgroundObjects.size(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "which will cause an endless loop!"));
}

TEST_F(EnvironmentBackgroundTest, LandmarksTakeTurns) {
    BackgroundLayer layer;
    layer._dontRandomizeSingleObjectSpawnPosition = true;
    layer._offsetFromLayerDefault = {50, 0, 0};
    layer.SingleObjectPrefabs = {Piece("a", 100, true), Piece("b", 100, true), Piece("c", 100, true)};
    theme._background.Layers = {layer};
    EnvironmentBackground* background = Make();
    background->ResetBackground(theme);
    BackgroundLayer& built = *background->Layers()[0];
    // Collects the indices of the active landmarks, so the result can be compared directly with
    // NextSingleObjectSpawnIndex. Each landmark exists from the start, and taking turns means
    // switching them on and off.
    auto visible = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < built._movingSingleObjects.size(); ++i)
            if (built._movingSingleObjects[i]->gameObject()->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    };
    // Which landmark comes first is left open; the expectations below count on from whatever index
    // was chosen.
    const int first = built.NextSingleObjectSpawnIndex;
    ASSERT_EQ(visible(), std::vector<int>{first});
    // A fixed start counts the offset twice: left limit + 2 x 50.
    EXPECT_FLOAT_EQ(built._movingSingleObjects[static_cast<size_t>(first)]->transform()->localPosition().x, -250);
    // The first UpdateLayer of a turn must keep the index, as the landmark is still on its way.
    // Once moved to 751 it is past the limit, and the second call brings in the next one at -350.
    // Four turns over three landmarks also cover the wrap: starting at 2, the order is 0, 1, 2, 0.
    for (int turn = 1; turn <= 4; ++turn) {
        BackgroundObject* current = built._movingSingleObjects[static_cast<size_t>(built.NextSingleObjectSpawnIndex)];
        background->UpdateLayer(built);
        EXPECT_EQ(built.NextSingleObjectSpawnIndex, (first + turn - 1) % 3) << "not yet past the limit";
        current->transform()->SetLocalPosition({751, 0, 0});
        background->UpdateLayer(built);
        const int next = (first + turn) % 3;
        EXPECT_EQ(built.NextSingleObjectSpawnIndex, next);
        EXPECT_EQ(visible(), std::vector<int>{next});
        EXPECT_FLOAT_EQ(built._movingSingleObjects[static_cast<size_t>(next)]->transform()->localPosition().x, -350);
    }
}

TEST_F(EnvironmentBackgroundTest, LayersNeedTheirDeviceLevel) {
    SetDeviceLevel(DeviceInfo::PerformanceLevel::Medium);
    BackgroundLayer low, high;
    high._requiredPerformanceLevel = DeviceInfo::PerformanceLevel::High;
    // On a Medium device the middle layer, which asks for High, is left out, so two of the three
    // remain.
    theme._background.Layers = {low, high, low};
    EnvironmentBackground* background = Make();
    background->ResetBackground(theme);
    EXPECT_EQ(background->Layers().size(), 2u);
}

// A theme change rebuilds the layers with the common shader of the theme now
// current, not of the one the background started with.
TEST_F(EnvironmentBackgroundTest, ARebuildTakesTheCommonShaderOfTheThemeNowCurrent) {
    theme._background.LayerCommonMaterialShader = "Skyline/First";
    auto next = std::make_shared<Theme>();
    next->_background.LayerCommonMaterialShader = "Skyline/Next";
    BackgroundLayer layer;
    layer._useCommonMaterial = true;
    layer._commonMaterialTintColor = engine::Color(0.5f, 0.25f, 1, 1);
    layer.SkylineFillObjectPrefabs = {Piece("block", 2000, true)};
    next->_background.Layers = {layer};
    // Installs the second theme as the current one, while Make still gives the component the
    // fixture's theme. The two name different shaders, so the built material shows which of them
    // was asked.
    MakeManager(next);
    EnvironmentBackground* background = Make();
    background->ResetBackground(*next);
    const BackgroundLayer& built = *background->Layers()[0];
    ASSERT_NE(built.MaterialInstance, nullptr);
    EXPECT_EQ(built.MaterialInstance->shaderName(), "Skyline/Next");
    EXPECT_EQ(built.MaterialInstance->color(), layer._commonMaterialTintColor);
    ASSERT_FALSE(built._backgroundObjects.empty());
    // The prefab came with its own material; the layer's instance has to take its place in the
    // slot.
    const auto& slots = built._backgroundObjects.front()->GetComponent<engine::MeshRenderer>()->materials();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0], built.MaterialInstance) << "every slot of the layer shares its material";
}
