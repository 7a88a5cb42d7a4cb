#pragma once
#include "ads/rewardedvideo/VideoAdPrize.h"
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

// How one video prize type is drawn on a button: the icon's sprite, where it sits,
// its tilt and height. A button holds one or more setups per prize type and shows
// those of the current prize, turning off the others. The values are set on the
// button's template.
class PrizeIconSetup {
public:
    static constexpr const char* ICON_NAME_SUPER_MYSTERY_BOX = "icon_bigSuperMysteryBox";
    static constexpr const char* ICON_NAME_MYSTERY_BOX = "icon_MysteryBox_big";
    static constexpr const char* ICON_NAME_MINI_MYSTERY_BOX = "icon_big_mini_mysteryBox";
    static constexpr const char* ICON_NAME_KEY = "icon_key_cloud";
    static constexpr const char* ICON_NAME_KEY_OFFERSCREEN = "icon_keyPack_01";
    static constexpr const char* ICON_NAME_COINS = "Icon_coin_pouch_larger";

    VideoAdPrizeType _prizeType = VideoAdPrizeType::NotSet;
    engine::Vector3 _iconPosition;
    engine::Vector3 _iconRotation; // Euler angles in degrees
    int32_t _iconHeight = 52;      // UI pixels; the width follows the sprite
    engine::Vector3 _starPosition;

    virtual ~PrizeIconSetup() = default;

    VideoAdPrizeType prizeType() const { return _prizeType; }
    engine::Vector3 starPosition() const { return _starPosition; }
    virtual engine::ui::Sprite* iconSprite() const = 0;
    virtual void SetIconSprite(engine::ui::Sprite* sprite) = 0;

    // Shows the icon of the prize type (an offer screen shows keys as a key pack).
    void Setup(bool isOfferScreen);
    void Deactivate();
    // The sprite of a prize type; empty for a type that names no prize.
    static std::string IconName(VideoAdPrizeType type, bool isOfferScreen);

    // The setups of that prize type, in order; every other one is turned off.
    template <class T>
    static std::vector<T*> GetPrizeIconSetupsWithTypeAndDeactivateTheRest(std::vector<T>& setups,
                                                                          VideoAdPrizeType prizeType) {
        std::vector<T*> taken;
        for (T& setup : setups) {
            if (setup.prizeType() == prizeType)
                taken.push_back(&setup);
            else
                setup.Deactivate();
        }
        return taken;
    }

protected:
    virtual void OnSetup() {}
    virtual void OnDeactivate() {}
};

// The free-stuff screen's daily-video button: the icon alone.
class EarnCoinButtonPrizeIconSetup : public PrizeIconSetup {
public:
    engine::Ref<engine::ui::Sprite> _iconSprite;

    engine::ui::Sprite* iconSprite() const override;
    void SetIconSprite(engine::ui::Sprite* sprite) override;
    void Remap(const engine::CloneMap& map);
};

// The quick video button: the icon seen through a clipping panel that tilts with
// it, and a glint turned back so that it stays upright.
class QuickVideoButtonPrizeIconSetup : public PrizeIconSetup {
public:
    std::string iconMask; // the clipping texture's name
    engine::Ref<engine::ui::Sprite> _iconSprite;
    engine::Ref<engine::ui::Panel> maskPanel;
    engine::Ref<engine::Transform> unrotateGlint;

    engine::ui::Sprite* iconSprite() const override;
    void SetIconSprite(engine::ui::Sprite* sprite) override;

    // Its references into the button's tree, which the button's copy points at its own.
    BOOST_DESCRIBE_CLASS(QuickVideoButtonPrizeIconSetup, (), (_iconSprite, maskPanel, unrotateGlint), (), ())

protected:
    void OnSetup() override;
    void OnDeactivate() override;
};
