/*
 * Turns a prize kind into a position offset, a rotation and a scale, and uses such values to lay a
 * 3D model over a 2D guide widget. The values from either lookup go into PositionModel, which
 * converts the widget's place to a world point and hands over to FitAndApplyOffsets. The hidePrize
 * flag also chooses the camera, for both the conversion and the fit. Rows that were looked up stay
 * in a static cache shared by all callers.
 */
#include "ui/menus/models/PrizePositionData.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/extensions/UIExtensionsModels.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/controller/UIScreenController.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace Menus {

namespace {

using V = engine::Vector3;
using Values = PrizePositionData::TransformValues;

V Same(float s) {
    return {s, s, s};
}

// These stand in for a row: the present for a hidden prize, kUnknown for an unknown reward that is
// shown.
const Values kPresent{{0, 0, 0}, {-45, 150, 0}, Same(5)};
const Values kUnknown{{0, 0, 0}, {0, 20, 0}, Same(1)};

// Angles may run past a half turn or below zero: 336 about x is the same turn as -24. A kind
// missing from the switch gives no value.
std::optional<Values> Row(PrizePositionData::PrizeKind kind) {
    using K = PrizePositionData::PrizeKind;
    switch (kind) {
    case K::Hoverboard:
        return Values{{0, 0, 0}, {336, 152, 27}, Same(1)};
    case K::Key:
    case K::Headstart:
        return Values{{0, 0, 0}, {13, 204, 319}, Same(1)};
    case K::Coin:
        return Values{{0, 0, 0}, {0, 10, 5}, Same(1)};
    case K::ScoreBooster:
        return Values{{0, 0, 0}, {14, 202, 326.8f}, Same(1)};
    case K::SuperMysteryBox:
        return Values{{0, 0, 0}, {-7.5f, -135, -7.5f}, Same(0.9f)};
    case K::TokenMysteryBox:
        return Values{{0, -0.7f, 0}, {-7.5f, -135, -7.5f}, Same(0.9f)};
    case K::ChristmasBoard:
        return Values{{7, 9, 0}, {-15, 300.6f, 28}, Same(14)};
    case K::RioBoard2:
        return Values{{2, 12, 0}, {17, 134, -53}, Same(14)};
    case K::NorthpoleBoard2016:
        return Values{{2, 5, 0}, {-16, 300, 36}, Same(14)};
    case K::CherryBoard:
        return Values{{1, 2, 0}, {-11, 315, 55}, Same(11)};
    case K::ChickyBoard:
        return Values{{0, 0, 0}, {-36, -216, 30}, Same(1.2f)};
    case K::EagleBoard:
        return Values{{0, 0.5f, 0}, {20, 0, -24}, Same(1)};
    case K::PumpkinBoard:
        return Values{{0, 0.5f, 0}, {30, -30, -24}, Same(1.1f)};
    case K::FestiveDuskCharacter:
        return Values{{0, -3.5f, 0}, {0, 0, 0}, Same(0.8f)};
    default:
        return std::nullopt;
    }
}

} // namespace

std::string_view PrizePositionData::Name(PrizeKind kind) {
    return boost::describe::enum_to_string(kind, "Unknown");
}

// For Coin, a first call with hidePrize set returns the present's values and stores nothing; a
// call without it stores the coin's row, which later calls get from the cache.
std::optional<Values> PrizePositionData::GetPrizePositioningData(PrizeKind prize, bool hidePrize) {
    auto cached = _cachedPositionData.find(prize);
    if (cached != _cachedPositionData.end()) return cached->second;
    if (hidePrize) return kPresent;
    std::optional<Values> values = Row(prize);
    // A miss isn't cached, so each further lookup that gets here for such a kind logs again.
    if (!values) {
        SDebug::LogError("Unable to find prize position data for type: " + std::string(Name(prize)));
        return std::nullopt;
    }
    _cachedPositionData.emplace(prize, values);
    return values;
}

Values PrizePositionData::GetPositioningDataForUnknownReward(bool hidePrize) {
    return hidePrize ? kPresent : kUnknown;
}

bool PrizePositionData::IsCached(PrizeKind prize) {
    return _cachedPositionData.count(prize) != 0;
}

const engine::Camera* PrizePositionData::ModelCamera(bool isPresent) {
    UIScreenController* ui = UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
    if (!ui) return nullptr;
    return isPresent ? ui->Camera3DClip.get() : ui->Camera3D.get();
}

void PrizePositionData::PositionModel(const TransformValues& positionData, engine::Transform& rewardTransform,
                                      const engine::ui::Widget* prizeGuideWidget, bool hidePrize) {
    UIScreenController* ui = UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
    engine::Vector3 screen{};
    // Without a guide widget, controller or 2D camera, screen stays at (0, 0) and the model goes
    // to that screen point.
    if (prizeGuideWidget && ui)
        if (const engine::Camera* ui2d = ui->Camera2DNormal.get())
            screen = ui2d->WorldToScreenPoint(prizeGuideWidget->transform()->position());
    // The widget's own screen depth is dropped: a point (400, 300, z) is turned back into world
    // space as (400, 300, 3).
    const engine::Camera* camera = ModelCamera(hidePrize);
    // Without the menu's 3D camera the model stays where it is.
    const engine::Vector3 world =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, kModelDepth}) : rewardTransform.position();
    FitAndApplyOffsets(rewardTransform, world, positionData, prizeGuideWidget, hidePrize);
}

void PrizePositionData::FitAndApplyOffsets(engine::Transform& rewardTransform, engine::Vector3 newPosition,
                                           const TransformValues& offsetValues, const engine::ui::Widget* targetWidget,
                                           bool isPresent) {
    // Position comes first because LookAt aims from where the model stands; the kind's rotation is
    // then added to that facing.
    rewardTransform.SetPosition(newPosition);
    const engine::Camera* camera = ModelCamera(isPresent);
    if (camera) rewardTransform.LookAt(camera->transform()->position());
    rewardTransform.Rotate(offsetValues.RotationOffset);
    if (targetWidget && camera)
        Tessal::Common::Extensions::Models::UIExtensions::FitToWidget(rewardTransform, *targetWidget, camera);
    // ScaleOffset multiplies the scale left by the fit, or the model's existing scale when the fit
    // was skipped.
    rewardTransform.SetLocalScale(engine::Vector3::Scale(rewardTransform.localScale(), offsetValues.ScaleOffset));
    // Must follow the scaling, as the offset is multiplied by the final scale: with a fitted scale
    // of 2, TokenMysteryBox's 0.9 gives 1.8, and its y offset of -0.7 moves the model by -1.26.
    rewardTransform.SetLocalPosition(rewardTransform.localPosition() +
                                     engine::Vector3::Scale(offsetValues.PositionOffset, rewardTransform.localScale()));
}

} // namespace Menus
