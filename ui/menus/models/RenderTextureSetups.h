#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "progression/records/Characters.h"
#include "ui/menus/models/CameraSettings.h"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CharacterModel;
class HoverboardBundle;

// Previews in flat widgets: a setup instantiates its objects, lets the subclass dress
// them, borrows a camera from the render-texture manager and shows the camera's
// texture in its widget. Disabling the widget's object gives the camera back;
// enabling it builds everything anew.
namespace Menus {

class RenderTextureManager;

struct RenderTextureObject {
    std::string name;
    engine::Ref<engine::GameObject> prefab;
    engine::Vector3 position{};
    engine::Vector3 rotation{}; // Euler degrees
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    std::shared_ptr<engine::AnimationClip> animationClip;
    float animationDelay = 0.0f; // fraction of the clip's length to start at
};
// A copy of the tree holding the prefab draws its own copy of it.
BOOST_DESCRIBE_STRUCT(RenderTextureObject, (), (prefab))

struct RenderTextureCharacterInfo {
    Characters::CharacterId _characterId{};
    int32_t _outfit = 0;
    bool _useSpecialAsset = true;
};

class RenderTextureSetupBase {
public:
    RenderTextureSetupBase() = default;
    virtual ~RenderTextureSetupBase();
    RenderTextureSetupBase(const RenderTextureSetupBase&) = delete;
    RenderTextureSetupBase& operator=(const RenderTextureSetupBase&) = delete;

    engine::Ref<engine::ui::TextureWidget> texture;
    std::vector<RenderTextureObject> renderTextureObjects;

    // Takes a widget and objects. Without willChangeContent an initialised setup
    // keeps what it shows; objects it had switched off for the change are built
    // again rather than left hidden on a blank texture.
    virtual void Setup(engine::ui::TextureWidget* widget, std::vector<RenderTextureObject> objects,
                       const CameraSettings* overrideCameraSettings, bool willChangeContent, bool copySettings);
    // Builds once; again only with willChangeContent.
    virtual void Setup(const CameraSettings* overrideCameraSettings, bool willChangeContent, bool copySettings);
    void ReleaseRenderTexture();

    const std::vector<engine::Ref<engine::GameObject>>& objectInstances() const { return _objectInstances; }
    const std::vector<engine::Ref<engine::GameObject>>& objectAnchorsInstances() const {
        return _objectAnchorsInstances;
    }
    bool isInitialized() const { return _renderTextureHasBeenInitialized; }
    const CameraSettings& cameraSettingsOverride() const { return _cameraSettingsOverride; }

protected:
    virtual void OnSetup() {}
    virtual void OnReleaseRenderTexture() {}
    void SetupInternal(const CameraSettings* overrideCameraSettings, bool copySettings);

    // Dresses every instantiated object that carries a character model; the
    // object's clip plays on real time, else the idles.
    void DressCharacters(Characters::CharacterId character, int32_t outfit, bool useSpecialAsset);
    void DressCharacter(size_t index, CharacterModel& model, Characters::CharacterId character, int32_t outfit,
                        bool useSpecialAsset);

    std::vector<engine::Ref<engine::GameObject>> _objectInstances;
    std::vector<engine::Ref<engine::GameObject>> _objectAnchorsInstances;
    engine::Ref<RenderTextureManager> _renderTextureManager;
    bool _renderTextureHasBeenInitialized = false;
    CameraSettings _cameraSettingsOverride;

private:
    engine::Connection _onWidgetEnabled;
    engine::Connection _onWidgetDisabled;
};

class DefaultRenderTextureSetup : public RenderTextureSetupBase {};

class CharacterRenderTextureSetup : public RenderTextureSetupBase {
public:
    using RenderTextureSetupBase::Setup;
    void Setup(Characters::CharacterId characterId, int32_t outfitIndex, engine::ui::TextureWidget* widget,
               std::vector<RenderTextureObject> objects, const CameraSettings* overrideCameraSettings,
               bool willChangeContent, bool copySettings, bool useSpecialAssets = true);

    Characters::CharacterId _character{};
    int32_t _outfitIndex = 0;
    bool _useSpecialAssets = true;

protected:
    void OnSetup() override;
};

class CharacterBoardBundleRenderTextureSetup : public RenderTextureSetupBase {
public:
    void SetupDefault(const std::vector<Characters::CharacterId>& characterIds, engine::ui::TextureWidget* widget,
                      std::vector<RenderTextureObject> objects, const CameraSettings* overrideCameraSettings,
                      bool copySettings);
    void SetupWithOutfit(std::vector<RenderTextureCharacterInfo> characters, engine::ui::TextureWidget* widget,
                         std::vector<RenderTextureObject> objects, const CameraSettings* overrideCameraSettings,
                         bool copySettings);

    std::vector<RenderTextureCharacterInfo> _characters;

protected:
    void OnSetup() override;
};

class BoardRenderTextureSetup : public RenderTextureSetupBase {
public:
    using RenderTextureSetupBase::Setup;
    void Setup(bool showBoardAbilities, engine::ui::TextureWidget* widget, std::vector<RenderTextureObject> objects,
               const CameraSettings* overrideCameraSettings, bool willChangeContent, bool copySettings);

    bool _showBoardAbilities = false;
    engine::Ref<HoverboardBundle> _boardBundle;
    engine::Ref<engine::GameObject> _boardParent;

protected:
    void OnSetup() override;
};

// A fixed character in a fixed outfit, its object's clip on real time.
class FixedCharacterRenderTextureSetup : public RenderTextureSetupBase {
protected:
    FixedCharacterRenderTextureSetup(Characters::CharacterId character, int32_t outfit)
        : _fixedCharacter(character), _fixedOutfit(outfit) {}
    void OnSetup() override;

private:
    Characters::CharacterId _fixedCharacter;
    int32_t _fixedOutfit;
};

class FirstPurchaseBonusRenderTextureSetup : public FixedCharacterRenderTextureSetup {
public:
    FirstPurchaseBonusRenderTextureSetup()
        : FixedCharacterRenderTextureSetup(Characters::CharacterId::firstPurchaseBonusCharacter01, 0) {}
};
class KingHeaderRenderTextureSetup : public FixedCharacterRenderTextureSetup {
public:
    KingHeaderRenderTextureSetup() : FixedCharacterRenderTextureSetup(Characters::CharacterId::king, 2) {}
};
class RivetHeaderRenderTextureSetup : public FixedCharacterRenderTextureSetup {
public:
    RivetHeaderRenderTextureSetup() : FixedCharacterRenderTextureSetup(Characters::CharacterId::rivet, 0) {}
};
class VidozaHeaderRenderTextureSetup : public FixedCharacterRenderTextureSetup {
public:
    VidozaHeaderRenderTextureSetup() : FixedCharacterRenderTextureSetup(Characters::CharacterId::vidoza, 0) {}
};
class FacebookLogoRenderTextureSetup : public FixedCharacterRenderTextureSetup {
public:
    FacebookLogoRenderTextureSetup()
        : FixedCharacterRenderTextureSetup(Characters::CharacterId::facebookRewardCharacter01, 0) {}
};

} // namespace Menus
