#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "platform/DeviceInfo.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <cstdint>
#include <memory>

// The social-login reward character as an animated logo in a render texture. The
// promotion views that create it raise its panels above their own; it is used once
// and goes when disabled.
class LogoCharacterHelper : public engine::Behaviour {
public:
    struct LogoPayload {
        int32_t panelOffset = 0;
    };
    static constexpr int32_t kHighestRaisedDepth = 99;

    std::shared_ptr<Menus::FacebookLogoRenderTextureSetup> _logoRenderTextureSetup;

    // Panels at depth 99 or less go up by the offset; 100 and above keep theirs.
    void Init(const LogoPayload& payload);
    void ActivateLogoAnimation();
    void OnEnable() override { ActivateLogoAnimation(); }
    void OnDisable() override;
};

// Shrinks, and on some devices moves, a 3D model anchor of the menus so the models
// fit other screen shapes. Absolute values: enabling again gives the same result.
class UIScaleDown3dModels : public engine::Behaviour {
public:
    enum class ScaleAnchorType : int32_t { CharacterAnchor = 0, GameOverAnchor = 1, TutorialPupupAnchor = 2 };

    ScaleAnchorType anchorType = ScaleAnchorType::CharacterAnchor;

    static void Apply(DeviceInfo::FormFactor formFactor, ScaleAnchorType anchorType, engine::Transform& anchor);
    void OnEnable() override;
};
