#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/ClickEvent.h"
#include "progression/records/Characters.h"
#include "ui/framework/widgets/SegmentDivider.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <optional>
#include <string>
#include <vector>

// The title block of the store-style screens: a title, one of three characters drawn
// into the header's texture, the first section's divider on its bottom edge and the
// first-purchase banner's section, shown while asked for. The divider is made once
// per header and re-coloured by later set-ups. Main thread only.

class ShopHeader : public engine::Behaviour {
public:
    struct ShopHeaderPayload {
        std::string headerText;
        std::optional<SegmentDivider::SegmentDividerPayload> segmentDividerPayload;
        bool showBeatBot = false;
        Characters::CharacterId headerCharacter = Characters::CharacterId::rivet;
    };

    // ---- template values
    engine::Ref<engine::ui::Label> _headerLabel;
    // Each character's picture: the texture and the objects its camera draws.
    engine::Ref<engine::ui::TextureWidget> _rivetTexture;
    std::vector<Menus::RenderTextureObject> _rivetObjects;
    engine::Ref<engine::ui::TextureWidget> _kingTexture;
    std::vector<Menus::RenderTextureObject> _kingObjects;
    engine::Ref<engine::ui::TextureWidget> _vidozaTexture;
    std::vector<Menus::RenderTextureObject> _vidozaObjects;
    engine::Ref<engine::GameObject> _segmentDividerPrefab;
    engine::Ref<engine::GameObject> _beatBotBannerSection;
    // Bound on the template: the banner's own set-up, called each time it is shown.
    std::vector<engine::ui::ClickEvent::Call> _beatBotBannerSetup;

    ShopHeader() = default;

    void Setup(const ShopHeaderPayload& payload);
    void SetupSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload);

    SegmentDivider* segmentDivider() const { return _drawn._segmentDivider.get(); }
    // The set-up that draws the header's character; none for another character.
    const Menus::RenderTextureSetupBase* characterSetup() const { return _drawn._shown; }

protected:
    BOOST_DESCRIBE_CLASS(ShopHeader, (), (), (),
                         (_headerLabel, _rivetTexture, _rivetObjects, _kingTexture, _kingObjects, _vidozaTexture,
                          _vidozaObjects, _segmentDividerPrefab, _beatBotBannerSection))
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    // The divider it made and the pictures it draws; a copy makes and draws its own.
    struct Drawn {
        engine::Ref<SegmentDivider> _segmentDivider;
        Menus::RivetHeaderRenderTextureSetup _rivetRenderTextureSetup;
        Menus::KingHeaderRenderTextureSetup _kingRenderTextureSetup;
        Menus::VidozaHeaderRenderTextureSetup _vidozaRenderTextureSetup;
        Menus::RenderTextureSetupBase* _shown = nullptr;
    };
    engine::FreshInCopies<Drawn> _drawn;
};
