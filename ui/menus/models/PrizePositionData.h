#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "events/hunt/WeeklyHuntData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

// How each kind of weekly or daily prize model sits over its guide widget on the
// challenge pages: a position offset (in the model's scaled units), a turn and a
// scale factor per kind, cached once looked up; the placement in front of the menu's
// 3D camera; and the reward pages' swing.
namespace Menus {

class PrizePositionData {
public:
    // The weekly hunt's own prize kinds.
    using PrizeKind = WeeklyHuntData::WeeklyHuntPrize;
    static std::string_view Name(PrizeKind kind);

    struct TransformValues {
        engine::Vector3 PositionOffset;
        engine::Vector3 RotationOffset; // Euler degrees
        engine::Vector3 ScaleOffset;
    };

    static constexpr engine::Vector3 rewardRotationOffsetFrom{0, -25, 0};
    static constexpr engine::Vector3 rewardRotationOffsetTo{0, 5, 0};
    static constexpr float rewardRotationDuration = 10.0f;
    static constexpr float kModelDepth = 3.0f;

    // The kind's values (cached from the first lookup on, whatever hidePrize is
    // then); the present's values, uncached, when hidePrize is set; none with an
    // error for a kind without values.
    static std::optional<TransformValues> GetPrizePositioningData(PrizeKind prize, bool hidePrize);
    static TransformValues GetPositioningDataForUnknownReward(bool hidePrize);
    static bool IsCached(PrizeKind prize);
    static void ClearCacheForTests() { _cachedPositionData.clear(); }

    // Over the guide widget's screen point (the origin without one), 3 units in
    // front of the menu's 3D camera (the clipped one for a present).
    static void PositionModel(const TransformValues& positionData, engine::Transform& rewardTransform,
                              const engine::ui::Widget* prizeGuideWidget, bool hidePrize);
    static void FitAndApplyOffsets(engine::Transform& rewardTransform, engine::Vector3 newPosition,
                                   const TransformValues& offsetValues, const engine::ui::Widget* targetWidget,
                                   bool isPresent);

private:
    static const engine::Camera* ModelCamera(bool isPresent);
    static inline std::map<PrizeKind, std::optional<TransformValues>> _cachedPositionData;
};

} // namespace Menus
