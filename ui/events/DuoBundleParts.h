#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the duo-bundle variants of the limited popups add to their base: the two
// character-and-board pairs of the running duo promotion rendered into one
// texture, a ribbon, and a view button that leads to the bundle's own popup. Each
// set-up makes a new render; without a duo promotion the variant works as its base
// and logs that once per set-up. Main thread only.
namespace Menus {
class CharacterBoardBundleRenderTextureSetup;
struct RenderTextureObject;
} // namespace Menus
namespace VARNOK::Orvane::Promotion {
class DuoPromotion;
class DuoPromotionEntry;
} // namespace VARNOK::Orvane::Promotion

class DuoBundleParts {
public:
    using Entry = VARNOK::Orvane::Promotion::DuoPromotionEntry;

    // ---- template values
    int32_t _buyButtonWidth = 143;
    int32_t _buyButtonHeight = 58;
    engine::Vector3 _buttonOffset{};
    engine::Ref<engine::ui::TextureWidget> _renderTexture;
    engine::Vector3 _character1Position{}, _character1Rotation{}, _character1Scale{1, 1, 1};
    engine::Vector3 _character2Position{}, _character2Rotation{}, _character2Scale{1, 1, 1};
    engine::Vector3 _board1Position{}, _board1rotation{};
    engine::Vector3 _board2Position{}, _board2rotation{};
    engine::Ref<engine::ui::Label> _viewLabel;
    engine::Ref<engine::ui::Sprite> _closeButton;
    std::string _bundlePopup;
    engine::Ref<engine::ui::Label> _ribbonLabel;

    DuoBundleParts();
    DuoBundleParts(const DuoBundleParts&);
    DuoBundleParts& operator=(const DuoBundleParts&) = delete;
    ~DuoBundleParts();

    // After the base popup's set-up: sizes and moves its action button, then renders
    // the promotion's pairs.
    void Init(engine::ui::Widget* actionButton);
    void Show();
    void SetupModel(const std::vector<const Entry*>& entries);
    void OnViewBundleClicked();

    // Character 1, board 1, character 2, board 2, as handed to the render.
    std::vector<Menus::RenderTextureObject> BuildRenderObjects(const std::vector<const Entry*>& entries) const;
    const Menus::CharacterBoardBundleRenderTextureSetup* renderSetup() const { return _made._setup.get(); }
    const std::shared_ptr<VARNOK::Orvane::Promotion::DuoPromotion>& promotion() const { return _made._promotion; }

private:
    // The promotion shown and its render; each copy makes its own.
    struct Made {
        std::shared_ptr<VARNOK::Orvane::Promotion::DuoPromotion> _promotion;
        std::unique_ptr<Menus::CharacterBoardBundleRenderTextureSetup> _setup;
    };
    engine::FreshInCopies<Made> _made;
};

// Its references into the popup's tree, which the popup's copy points at its own.
BOOST_DESCRIBE_STRUCT(DuoBundleParts, (), (_renderTexture, _viewLabel, _closeButton, _ribbonLabel))
