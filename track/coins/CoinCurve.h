#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "track/coins/CurveParent.h"

#include <cstdint>
#include <vector>

class Coin;
class TrackObject;

// Coins along a curve in a chunk: when its track object is activated it asks the
// coin manager for evenly spaced coins, one per frame. Spacing and length follow
// the game speed against a reference speed of 110 by its scale mode, and the coins
// re-space when the speed changes. A curve under a flight stays empty; a curve on
// the top level (above y 70) shows its coins only to a runner up there.
class CoinCurve : public engine::Behaviour {
public:
    enum class ScaleMode : int32_t { NoScale = 0, PreserveSpacing = 1, ScaleSpacing = 2 };
    enum class CoinSpaceMode : int32_t { NonStraight = 0, Straight = 1 };

    static constexpr float TOP_LEVEL_HEIGHT_THRESHOLD = 70.0f;
    static constexpr float StraightSpacing = 30.0f;
    static constexpr float NonStraightSpacing = 15.0f;
    static constexpr float ReferenceSpeed = 110.0f;

    float SpeedForCurve() const;
    float UnscaledCoinSpacing() const {
        return _spacingMode == CoinSpaceMode::Straight ? StraightSpacing : NonStraightSpacing;
    }
    bool IsOnTopLevel() const;
    int32_t NumberOfCoinsIgnoringSkip(float speed);
    int32_t NumberOfCoins(float speed);
    bool IsSkippingCoin(float speed);
    float CoinSpacing(float speed) const;
    float LengthOfCurve(float speed);
    engine::Vector3 EvaluateCurve(float t, float speed);
    engine::Vector3 GetCoinPosition(int32_t index, float speed, bool speedChanged);
    void RepositionCoins(float speed);
    void ToggleRenderers(bool doRender);
    // A placed coin that leaves.
    void DeactivateCoin(Coin& coin);
    const std::vector<Coin*>& PlacedCoins() const { return _placed._placedCoins; }
    bool AllCoinsActive() const { return _placed._allCoinsActive; }

    void SpeedChanged(float newSpeed);
    void JetpackStart();
    void PogostickStart();

    void Awake() override;
    void Update() override;

    engine::Ref<CurveParent> _curveParent;
    ScaleMode _scaleMode = ScaleMode::NoScale;
    CoinSpaceMode _spacingMode = CoinSpaceMode::NonStraight;
    float _curveOffset = 0;
    int32_t _coinIndexToSkip = -1;

private:
    float Scale(float speed) const { return speed / ReferenceSpeed; }
    bool Stretches() const { return _scaleMode != ScaleMode::NoScale; }
    void OnActivated();
    void Finish();

    // What a curve places and follows at run time; a copy starts with none of it.
    struct Placed {
        engine::Ref<TrackObject> _trackObject;
        bool _redistributeAlongCurveOnSpeedChange = true;
        std::vector<Coin*> _placedCoins;
        // The indices of the placed coins, ascending; a coin that leaves takes the lowest.
        std::vector<int32_t> _placedIndices;
        bool _allCoinsActive = false;
        int32_t _coinsAtSpawn = 0;
        bool _activating = false;
        int32_t lastSpawnedCoinIndex = -1;
        bool _initialized = false;
    };
    engine::FreshInCopies<Placed> _placed;
    engine::Subscription m_activate;

protected:
    ENGINE_REFERENCES(CoinCurve, _curveParent);
};
