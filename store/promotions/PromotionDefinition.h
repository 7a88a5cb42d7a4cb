#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/resources/ScriptableObject.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/Characters.h"

namespace VARNOK::Orvane::Promotion {

// A colour of the promotion assets: four channels in 0..1.
struct PromotionColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    static constexpr PromotionColor White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr PromotionColor FromBytes(int r, int g, int b, int a) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    friend bool operator==(const PromotionColor&, const PromotionColor&) = default;
};
BOOST_DESCRIBE_STRUCT(PromotionColor, (), (r, g, b, a))

struct PromotionVector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PromotionVector2&, const PromotionVector2&) = default;
};
BOOST_DESCRIBE_STRUCT(PromotionVector2, (), (x, y))

// Where an offer panel's model sits: position, Euler angles, scale.
struct PromotionModelPosition {
    engine::Vector3 Position{0.0f, 0.0f, 0.0f};
    engine::Vector3 Rotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
};
BOOST_DESCRIBE_STRUCT(PromotionModelPosition, (), (Position, Rotation, Scale))

// One colour set of an offer popup's section.
class PromotionPresentation {
public:
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColorBottom; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const PromotionColor& FlashColor() const { return _flashColor; }

private:
    PromotionColor _backgroundColorTop;
    PromotionColor _backgroundColorBottom;
    PromotionColor _flashColor;
    PromotionColor _beamColor;
    BOOST_DESCRIBE_CLASS(PromotionPresentation, (), (), (),
                         (_backgroundColorTop, _backgroundColorBottom, _flashColor, _beamColor))
};

// The base of every timed store promotion: identity, order of choice, the switch,
// the store cell's look and the time window. Dates of no kind are the device's
// local time; the earliest date-time is "not set", the latest "never".
class PromotionDefinition : public engine::ScriptableObject {
public:
    PromotionDefinition();

    const std::string& PromotionId() const { return _promotionId; }
    int32_t Priority() const { return _priority; }
    const std::string& StickerTexture() const { return _stickerTexture; }
    const PromotionColor& TitleTextColor() const { return _titleTextColor; }
    const PromotionColor& SubtitleTextColor() const { return _subtitleTextColor; }
    const PromotionColor& TimerBgColor() const { return _timerBgColor; }
    const PromotionColor& TimerTextColor() const { return _timerTextColor; }
    const PromotionVector2& StickerPosition() const { return _stickerPosition; }
    const PromotionVector2& StickerSize() const { return _stickerSize; }
    const std::string& CellAppearancePayload() const { return _cellAppearancePayload; }
    const std::string& CellModelAnimationClip() const { return _cellModelAnimationClip; }
    const engine::Vector3& CellModelPosition() const { return _cellModelPosition; }
    const engine::Vector3& CellModelRotation() const { return _cellModelRotation; }
    const engine::Vector3& CellModelScale() const { return _cellModelScale; }
    const std::string& ButtonPrefab() const { return _buttonPrefab; }

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }
    DateTime DynamicStartTime() const { return _dynamicStartTime; }
    void SetDynamicStartTime(DateTime time) { _dynamicStartTime = time; }
    DateTime DynamicExpireTime() const { return _dynamicExpireTime; }
    void SetDynamicExpireTime(DateTime time) { _dynamicExpireTime = time; }

    DateTime StartTime() const;
    DateTime ExpireTime() const;
    int64_t StartTimeUnix() const;
    int64_t ExpireTimeUnix() const;
    // Inside [start, expiry), switched on, and the kind's own test holds (asked
    // only then). The clock is read once per query.
    bool IsActive() const;
    // Whole seconds to the expiry in Unix time; negative after it.
    TimeSpan TimeLeftUTC() const;
    // The expiry minus the local clock as plain calendar values (no zone applied).
    TimeSpan TimeLeftLocal() const;

    virtual bool IsActiveCheck() const { return true; }
    // None for a kind that has no popup or texts of its own.
    virtual std::optional<std::string> PopupId() const = 0;
    virtual std::optional<std::string> TitleId() const = 0;
    virtual std::optional<std::string> SubtitleId() const = 0;
    virtual DateTime FixedStartTime() const = 0;
    virtual DateTime FixedExpireTime() const = 0;
    virtual std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const = 0;
    virtual std::optional<std::string> GetPurchaseFailureFlurryEventValue() const = 0;
    virtual bool ShouldTrackPopupCloseFlurryEvent() const = 0;

    // Read directly by the store cells.
    bool useWideCellSettings = false;
    engine::Vector3 cellModelSecondaryPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 cellModelSecondaryRotation{0.0f, 180.0f, 0.0f};
    engine::Vector3 cellModelSecondaryScale{15.0f, 15.0f, 15.0f};

protected:
    // The fixed start as of one clock reading (UTC): a kind whose start is "now"
    // answers from it, so that one activity query sees a single moment.
    virtual DateTime FixedStartTimeAt(DateTime /*utcNow*/) const { return FixedStartTime(); }

private:
    DateTime StartTimeAt(DateTime utcNow) const;

    bool _isEnabled = false;
    std::string _promotionId = "promotion_id";
    int32_t _priority = 0;
    std::string _stickerTexture;
    PromotionColor _titleTextColor;
    PromotionColor _subtitleTextColor;
    PromotionColor _timerBgColor = PromotionColor::FromBytes(201, 4, 69, 255);
    PromotionColor _timerTextColor = PromotionColor::FromBytes(255, 254, 139, 255);
    PromotionVector2 _stickerPosition{92.0f, -3.0f};
    PromotionVector2 _stickerSize{1.0f, 1.0f};
    std::string _cellAppearancePayload;
    std::string _cellModelAnimationClip;
    engine::Vector3 _cellModelPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 _cellModelRotation{0.0f, 180.0f, 0.0f};
    engine::Vector3 _cellModelScale{15.0f, 15.0f, 15.0f};
    std::string _buttonPrefab;
    // Run-time state, never read from the asset.
    DateTime _dynamicStartTime = DateTime::MinValue();
    DateTime _dynamicExpireTime = DateTime::MinValue();

    BOOST_DESCRIBE_CLASS(
        PromotionDefinition, (),
        (useWideCellSettings, cellModelSecondaryPosition, cellModelSecondaryRotation, cellModelSecondaryScale), (),
        (_isEnabled, _promotionId, _priority, _stickerTexture, _titleTextColor, _subtitleTextColor, _timerBgColor,
         _timerTextColor, _stickerPosition, _stickerSize, _cellAppearancePayload, _cellModelAnimationClip,
         _cellModelPosition, _cellModelRotation, _cellModelScale, _buttonPrefab))
};

// One character model in a multi-stage promotion's store cell.
class StoreContainerInfo {
public:
    Characters::CharacterId characterId() const { return _characterId; }
    int32_t outfitId() const { return _outfitId; }
    bool useSpecialAsset() const { return _useSpecialAsset; }
    const std::string& characterAnimation() const { return _characterAnimation; }
    const engine::Vector3& position() const { return _position; }
    const engine::Vector3& rotation() const { return _rotation; }
    const engine::Vector3& scale() const { return _scale; }

private:
    Characters::CharacterId _characterId = static_cast<Characters::CharacterId>(0);
    int32_t _outfitId = 0;
    bool _useSpecialAsset = true;
    std::string _characterAnimation;
    engine::Vector3 _position{0.0f, 0.0f, 0.0f};
    engine::Vector3 _rotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 _scale{16.0f, 16.0f, 16.0f};
    BOOST_DESCRIBE_CLASS(StoreContainerInfo, (), (), (),
                         (_characterId, _outfitId, _useSpecialAsset, _characterAnimation, _position, _rotation, _scale))
};

} // namespace VARNOK::Orvane::Promotion
