#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "progression/records/Boards.h"
#include "ui/rewards/boards/BundleIcon.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One offer panel of the board offers: the price, the board model dressed with the
// themes the offer holds, the row of theme icons, the panel colours, the optional
// best-offer splat and stars, and the looping teleport of a board that has one.
// Its widgets are set on the popup template that holds it. Main thread only.
namespace VARNOK::Orvane::Promotion {
class PromotionPresentation;
}
namespace UI::Effects {
class ATeleboardMenuEffect;
}
namespace UI::Generic::Layout {
class HorizontalLayout;
}

namespace UI::Popups::BoardBundlePopupInternal {

class BoardBundleItem {
public:
    static constexpr float DEFAULT_SCALE_FACTOR = 12.32f;
    static constexpr float TRAIL_PARTICLE_SYSTEM_START_ROTATION = 150.0f;
    static constexpr float TRAIL_PARTICLE_SYSTEM_END_ROTATION = 210.0f;
    static constexpr float TRAIL_PARTICLE_SYSTEM_RATE_OVER_TIME = 10.0f;
    static constexpr engine::Vector3 MODEL_POSITION{1.4f, -10.0f, 53.6f};
    static constexpr engine::Vector3 MODEL_LOCAL_ROTATION{-10.4f, -68.0f, 31.0f};
    static constexpr engine::Vector3 MODEL_3_POSITION{-1.0f, -12.0f, 59.0f};
    static constexpr engine::Vector3 MODEL_3_LOCAL_ROTATION{-18.8f, -58.0f, 46.0f};
    static constexpr engine::Vector3 FX_POSITION{3.78f, 0.29f, 0.0f};
    static constexpr engine::Vector3 TRAIL_SCALE{0.2f, 0.2f, 0.2f};
    static constexpr engine::Vector3 TRAIL_EULER{0.0f, -52.0f, 26.0f};
    // The layer the board offers draw their models and stars on.
    static constexpr int32_t MODEL_LAYER = 29;
    static constexpr float TELEPORT_SECONDS = 0.4f;

    engine::Ref<engine::Transform> _boardAnchor;
    engine::Ref<engine::Transform> _boardBottomAnchor;
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _boardLayouter;
    BundleIcon _boardIcon;
    engine::Ref<engine::ui::Label> _boardPriceLabel;
    std::vector<BundleIcon> _bundleIcons;
    engine::Ref<engine::ui::Sprite> _background;
    std::vector<engine::Ref<engine::ui::Sprite>> _bgFlares;
    engine::Ref<engine::ui::Sprite> _bgFlash;
    engine::Ref<engine::ui::Sprite> _bestSplat;
    engine::Ref<engine::GameObject> _starsDecoration;
    Info::Boards::BoardId _boardId = Info::Boards::BoardId::normal;
    engine::Ref<UI::Effects::ATeleboardMenuEffect> _teleboardMenuEffect;
    engine::Ref<engine::GameObject> _boardRoot;

    void Init(Info::Boards::BoardId boardId, const std::string& price);
    void SetUpPresentation(const VARNOK::Orvane::Promotion::PromotionPresentation& presentation);
    // The board's menu preview under modelPosition, dressed for the themes (1 and 2).
    void SetupBoard(engine::Transform* modelPosition, Info::Boards::BoardId boardId,
                    const std::vector<int32_t>& themes);
    void SetupBoard(const std::vector<int32_t>& themes);
    // The dressing of a preview already made: placement, theme parts, trail, teleport
    // loop and the layer.
    void DressBoard(engine::GameObject* boardRoot, engine::Transform* modelPosition,
                    const std::vector<int32_t>& themes);
    void SetupThemeInfo(Info::Boards::BoardId boardId, int32_t theme, int32_t powerIndex);
    void SetupThemeInfo(int32_t theme, int32_t powerIndex) { SetupThemeInfo(_boardId, theme, powerIndex); }
    void Align();
    void Show();
    void GainFocus();
    void LoseFocus();
    void SetUpSplat(engine::Color splatBgColor, engine::Color splatLabelColor);
    void ShowStars(bool show);

    engine::Routine TeleboardEffect();
    static void SetupTrail(engine::GameObject& trail, engine::Vector3 trailPosition);
    static void SetupTrailParticleSystem(engine::ParticleSystem& trailParticleSystem);

    void Remap(const engine::CloneMap& map);

private:
    void RestartTeleport();
};

// Its references into the popup's tree (the preview and its teleport effect are made
// at run time), which the popup's copy points at its own.
BOOST_DESCRIBE_STRUCT(BoardBundleItem, (),
                      (_boardAnchor, _boardBottomAnchor, _boardLayouter, _boardIcon, _boardPriceLabel, _bundleIcons,
                       _background, _bgFlares, _bgFlash, _bestSplat, _starsDecoration))

} // namespace UI::Popups::BoardBundlePopupInternal
