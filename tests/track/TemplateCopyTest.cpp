/*
 * Runs a table of components through one round trip: an author callback sets values on a fresh
 * asset, InstantiateAsleep copies it under a holder, and a check callback compares the copy with
 * what was authored. References are tested both ways: one to a component on the template's own
 * object must come out naming the copy's component, while one to an object outside the template
 * must come out unchanged. A single test drives the table, so covering another component means
 * adding an entry.
 */
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinCurve.h"
#include "track/coins/CoinManager.h"
#include "track/coins/CoinRenderer.h"
#include "track/coins/CurveParent.h"
#include "track/pickups/DailyLetterPickup.h"
#include "track/pickups/PickupManager.h"

#include <functional>
#include <string>
#include <vector>

// A pool copies its templates asleep: a copy must take what was set on its template
// (values, and references into its own tree pointing at its own objects), not start
// from a default-constructed component.
class TemplateCopyTest : public EngineTest {};

namespace {

// Nothing but the objects passes from author to check, so the two callbacks must repeat the same
// literals; component also names the asset and the failure trace.
struct CopyCase {
    std::string component;
    // Sets authored values on the template it is given.
    std::function<void(engine::GameObject&)> author;
    // Reads the copy; the template is given to tell its objects from the copy's.
    std::function<void(engine::GameObject& copy, engine::GameObject& original)> check;
};

// The manager cases capture outside by reference, so the object passed in has to outlive the
// returned vector; the test destroys it after the loop.
std::vector<CopyCase> Cases(engine::GameObject& outside) {
    return {
        {"CoinCurve",
         [](engine::GameObject& go) {
             auto* curve = go.AddComponent<CoinCurve>();
             curve->_curveParent = engine::Ref<CurveParent>(go.AddComponent<CurveParent>());
             curve->_scaleMode = CoinCurve::ScaleMode::ScaleSpacing;
             curve->_spacingMode = CoinCurve::CoinSpaceMode::Straight;
             curve->_curveOffset = 4.5f;
             curve->_coinIndexToSkip = 2;
         },
         [](engine::GameObject& copy, engine::GameObject&) {
             auto* curve = copy.GetComponent<CoinCurve>();
             ASSERT_NE(curve, nullptr);
             // A pointer copied as it stands would still name the template's CurveParent and fail
             // here.
             EXPECT_EQ(curve->_curveParent.get(), copy.GetComponent<CurveParent>());
             EXPECT_EQ(curve->_scaleMode, CoinCurve::ScaleMode::ScaleSpacing);
             EXPECT_EQ(curve->_spacingMode, CoinCurve::CoinSpaceMode::Straight);
             EXPECT_EQ(curve->_curveOffset, 4.5f);
             EXPECT_EQ(curve->_coinIndexToSkip, 2);
         }},
        {"Coin",
         [](engine::GameObject& go) {
             // The renderer goes on before Initialize runs on the template; the copy is then
             // checked without being initialized by the test.
             go.AddComponent<CoinRenderer>();
             go.AddComponent<Coin>()->Initialize();
         },
         [](engine::GameObject& copy, engine::GameObject& original) {
             auto* coin = copy.GetComponent<Coin>();
             ASSERT_NE(coin, nullptr);
             EXPECT_EQ(coin->Renderer(), copy.GetComponent<CoinRenderer>());
             EXPECT_NE(coin->Renderer(), original.GetComponent<CoinRenderer>());
             EXPECT_FALSE(coin->IsActive());
             EXPECT_FALSE(coin->MagnetMovement().Active());
         }},
        {"DailyLetterPickup", [](engine::GameObject& go) { go.AddComponent<DailyLetterPickup>()->SetLetter('B'); },
         [](engine::GameObject& copy, engine::GameObject&) {
             auto* letter = copy.GetComponent<DailyLetterPickup>();
             ASSERT_NE(letter, nullptr);
             EXPECT_EQ(letter->Letter(), 'B');
         }},
        {"CoinManager",
         [&outside](engine::GameObject& go) {
             go.AddComponent<CoinManager>()->_coinPrefab = engine::Ref<engine::GameObject>(&outside);
         },
         [&outside](engine::GameObject& copy, engine::GameObject&) {
             auto* manager = copy.GetComponent<CoinManager>();
             ASSERT_NE(manager, nullptr);
             // The prefab is not part of the template, so here the same address is expected, the
             // reverse of the CurveParent and CoinRenderer checks.
             EXPECT_EQ(manager->_coinPrefab.get(), &outside);
             EXPECT_EQ(manager->ActiveCount(), 0u);
         }},
        {"PickupManager",
         [&outside](engine::GameObject& go) {
             auto* manager = go.AddComponent<PickupManager>();
             manager->_pickupSpawnPointPrefab = engine::Ref<engine::GameObject>(&outside);
             manager->_spawnDistanceMinToGameStart = 200.0f;
             // One new entry with one field set is enough to show that the list's elements are
             // copied and not just its size.
             manager->_pickupData.emplace_back()._pickupType = PickupType::JetPack;
             manager->_pickerData.emplace_back()._executionOrder = 3;
         },
         [&outside](engine::GameObject& copy, engine::GameObject&) {
             auto* manager = copy.GetComponent<PickupManager>();
             ASSERT_NE(manager, nullptr);
             EXPECT_EQ(manager->_pickupSpawnPointPrefab.get(), &outside);
             EXPECT_EQ(manager->SpawnDistanceMinToGameStart(), 200.0f);
             // The size is asserted first because reading element 0 of an empty vector is
             // undefined.
             ASSERT_EQ(manager->_pickupData.size(), 1u);
             EXPECT_EQ(manager->_pickupData[0]._pickupType, PickupType::JetPack);
             ASSERT_EQ(manager->_pickerData.size(), 1u);
             EXPECT_EQ(manager->_pickerData[0]._executionOrder, 3);
             EXPECT_TRUE(manager->PickupSpawnPointList().empty());
         }},
    };
}

} // namespace

TEST_F(TemplateCopyTest, ACopyKeepsWhatWasSetOnItsTemplate) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* prefab = engine::GameObject::CreateAsset("Prefab");
    for (const CopyCase& c : Cases(*prefab)) {
        SCOPED_TRACE(c.component);
        engine::GameObject* original = engine::GameObject::CreateAsset(c.component);
        c.author(*original);
        engine::GameObject* copy = engine::InstantiateAsleep(original, holder->transform());
        ASSERT_NE(copy, nullptr);
        c.check(*copy, *original);
        // The copy and its template go before the next case, so holder is empty again when that
        // one starts.
        engine::DestroyImmediate(copy);
        engine::DestroyImmediate(original);
    }
    engine::DestroyImmediate(prefab);
    engine::DestroyImmediate(holder);
}
