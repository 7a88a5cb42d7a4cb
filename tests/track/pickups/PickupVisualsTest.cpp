#include "engine/loop/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/ThemeTestSupport.h"
#include "support/TrackTestSupport.h"
#include "track/TrackObject.h"
#include "track/coins/CoinRenderer.h"
#include "track/pickups/PickupDefault.h"
#include "track/pickups/PickupRotate.h"
#include "track/themes/Glow.h"

#include <cmath>
#include <string>

namespace {

float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// Angles a and b are the same turn.
bool SameTurn(float a, float b) {
    const float d = std::fabs(Wrapped(a) - Wrapped(b));
    return d < 0.05f || std::fabs(d - 360.0f) < 0.05f;
}

engine::GameObject* Spinner(float z) {
    engine::GameObject* go = engine::GameObject::Create("Pickup");
    go->transform()->SetPosition({0, 5, z});
    go->AddComponent<TrackObject>();
    go->AddComponent<PickupRotate>();
    return go;
}

engine::GameObject* GlowChild(engine::GameObject& owner) {
    engine::GameObject* glow = engine::GameObject::Create("Glow");
    glow->transform()->SetParent(owner.transform(), false);
    glow->AddComponent<engine::MeshRenderer>();
    glow->AddComponent<Glow>();
    return glow;
}

} // namespace

class PickupVisualsTest : public tracktest::TrackTest {};

TEST_F(PickupVisualsTest, TheTurnIsSpeedTimesTimePlusTheActivationZTimesThePhase) {
    struct Case {
        float z;
        float time;
        float degrees;
    };
    const Case cases[] = {{100, 2, 450}, {0, 0, 0}, {0, 1, 180}, {200, 0, 180}, {-100, 0.5f, 0}};
    for (const Case& c : cases) {
        engine::GameObject* go = Spinner(c.z);
        auto* rotate = go->GetComponent<PickupRotate>();
        go->GetComponent<TrackObject>()->Activate();
        go->transform()->SetPosition({0, 5, c.z + 500}); // moving later keeps the phase
        rotate->PhasedRotate(c.time);
        EXPECT_TRUE(SameTurn(go->transform()->localEulerAngles().y, c.degrees))
            << "z " << c.z << " t " << c.time << ": " << go->transform()->localEulerAngles().y;
    }
}

TEST_F(PickupVisualsTest, TwoCoinsAHundredUnitsApartAreAQuarterTurnApart) {
    engine::GameObject* near = Spinner(1000);
    engine::GameObject* far = Spinner(1100);
    for (engine::GameObject* go : {near, far})
        go->GetComponent<TrackObject>()->Activate();
    for (float t : {0.0f, 0.3f, 7.25f}) {
        near->GetComponent<PickupRotate>()->PhasedRotate(t);
        far->GetComponent<PickupRotate>()->PhasedRotate(t);
        EXPECT_TRUE(SameTurn(far->transform()->localEulerAngles().y - near->transform()->localEulerAngles().y, 90))
            << t;
    }
}

TEST_F(PickupVisualsTest, TheSpinFollowsItsTrackObjectAndStartsOff) {
    engine::GameObject* go = Spinner(10);
    auto* rotate = go->GetComponent<PickupRotate>();
    auto* track = go->GetComponent<TrackObject>();
    EXPECT_FALSE(rotate->WillRotate());
    track->Activate();
    EXPECT_TRUE(rotate->WillRotate());
    track->Deactivate();
    EXPECT_FALSE(rotate->WillRotate());
    rotate->Activate();
    rotate->StopRotating();
    EXPECT_FALSE(rotate->WillRotate());
}

TEST_F(PickupVisualsTest, APickupShowsItsMeshGlowAndRingsWithItsTrackObjectAndWakesItsParentCollider) {
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    auto* collider = spot->AddComponent<engine::BoxCollider>();
    collider->SetEnabled(false);
    engine::GameObject* go = engine::GameObject::Create("magnetBooster");
    go->transform()->SetParent(spot->transform(), false);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    engine::GameObject* ringObject = engine::GameObject::Create("Ring");
    ringObject->transform()->SetParent(go->transform(), false);
    auto* ring = ringObject->AddComponent<engine::MeshRenderer>();
    engine::GameObject* glowObject = GlowChild(*go);
    auto* pickup = go->AddComponent<PickupDefault>();
    int activations = 0;
    pickup->ActivatePickup = [&activations] { ++activations; };
    pickup->meshRenderer = engine::Ref<engine::MeshRenderer>(mesh);
    pickup->glow = engine::Ref<Glow>(glowObject->GetComponent<Glow>());
    pickup->rings = {engine::Ref<engine::MeshRenderer>(ring)};
    auto* track = go->GetComponent<TrackObject>();
    ASSERT_NE(track, nullptr) << "it brings its own track object";
    EXPECT_EQ(pickup->ParentCollider(), collider);

    struct Step {
        const char* name;
        void (*act)(TrackObject&, PickupDefault&);
        bool visible;
        int activations;
    };
    const Step steps[] = {
        {"track on", [](TrackObject& t, PickupDefault&) { t.Activate(); }, true, 1},
        {"track off", [](TrackObject& t, PickupDefault&) { t.Deactivate(); }, false, 1},
        {"shown directly", [](TrackObject&, PickupDefault& p) { p.Activate(); }, true, 2},
        {"hidden directly", [](TrackObject&, PickupDefault& p) { p.Deactivate(); }, false, 2},
    };
    for (const Step& s : steps) {
        collider->SetEnabled(false);
        s.act(*track, *pickup);
        EXPECT_EQ(pickup->IsVisible(), s.visible) << s.name;
        EXPECT_EQ(pickup->IsActive(), s.visible) << s.name;
        EXPECT_EQ(ring->enabled(), s.visible) << s.name;
        EXPECT_EQ(glowObject->GetComponent<engine::MeshRenderer>()->enabled(), s.visible) << s.name;
        EXPECT_EQ(collider->enabled(), s.visible) << s.name << ": only showing wakes the collider";
        EXPECT_EQ(activations, s.activations) << s.name;
        EXPECT_EQ(go->activeSelf(), std::string(s.name) != "hidden directly") << s.name;
    }
}

TEST_F(PickupVisualsTest, APickupWithoutAMeshIsNeverVisibleAndOneWithoutAColliderHasNone) {
    engine::GameObject* go = engine::GameObject::Create("jumpBooster");
    auto* pickup = go->AddComponent<PickupDefault>();
    pickup->Activate();
    EXPECT_FALSE(pickup->IsVisible());
    EXPECT_TRUE(pickup->IsActive());
    EXPECT_EQ(pickup->ParentCollider(), nullptr);
}

TEST_F(PickupVisualsTest, APickupsTypeFollowsItsNameInAFixedOrder) {
    struct Case {
        const char* name;
        PickupType type;
        bool error;
    };
    const Case cases[] = {
        {"jetpackPickup(Clone)", PickupType::JetPack, false},
        {"jumpBooster", PickupType::SuperSneakers, false},
        {"doubleScoreMultiplier_v2", PickupType::MultiplierScore2x, false},
        {"magnetBooster", PickupType::CoinMagnet, false},
        {"jumpBooster jetpackPickup", PickupType::JetPack, false},
        {"magnetBooster doubleScoreMultiplier", PickupType::MultiplierScore2x, false},
        {"hoverboardPickup", PickupType::JetPack, true},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture log;
        engine::GameObject* go = engine::GameObject::Create(c.name);
        auto* pickup = go->AddComponent<PickupDefault>();
        EXPECT_EQ(PickupDefault::ConvertSubclassInstanceToPickupType(*pickup), c.type) << c.name;
        EXPECT_EQ(log->Contains(std::string("Unexpected value here: ") + c.name + ". Fix immediately"), c.error)
            << c.name;
    }
}

TEST_F(PickupVisualsTest, ACoinShowsItsGlowWithItsRendererAndSpinsInItsWaveOnceShown) {
    themetest::SetDeviceLevel(DeviceInfo::PerformanceLevel::High);
    engine::GameObject* go = Spinner(300);
    auto* body = go->AddComponent<engine::MeshRenderer>();
    engine::GameObject* glowObject = GlowChild(*go);
    auto* glowRenderer = glowObject->GetComponent<engine::MeshRenderer>();
    auto* renderer = go->AddComponent<CoinRenderer>();
    go->GetComponent<TrackObject>()->Activate();
    renderer->ToggleRenderers(true);
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(glowRenderer->enabled());
    renderer->UpdateCoinRenderer(1.0f, 0, false);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(glowRenderer->enabled()) << "the glow shows with the coin";
    EXPECT_TRUE(SameTurn(go->transform()->localEulerAngles().y, 0)) << "the spin starts with the next step";
    renderer->UpdateCoinRenderer(1.0f, 0, false);
    EXPECT_TRUE(SameTurn(go->transform()->localEulerAngles().y, 180 + 300 * 0.9f));
    renderer->ToggleRenderers(false);
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(glowRenderer->enabled());
}
