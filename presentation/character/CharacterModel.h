#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/menu/ModelScreen.h"

#include <cstdint>
#include <string>
#include <vector>

class AvatarAnimations;
class AvatarEyeAnimation;
class HoverboardBundle;

// Owns one visible runner: the rig with its bones and renderers, the body, outfit
// and head meshes of the chosen character and outfit, the power-up props, the blob
// shadow and the mounted hoverboard. The in-run runner and every 3D preview use it.
// The rig, shadow and spray can are made once when the component is created and
// reused for every character; the coin magnet, jetpack and pogostick on first use.
// A character is built from a model name and an outfit index: the model item gives
// the body and head meshes, and the rig's customization applies the outfit.
class CharacterModel : public engine::Behaviour {
public:
    static constexpr const char* kMissingCharacterError =
        "This character ({0}) does not exist on this branch. Stop the scene. In the menu bar press \"Tools -> Data "
        "files -> Delete PlayerInfo\" and try play the scene again.";

    // Authored with the model's template or scene.
    engine::Ref<engine::GameObject> _rigPrefab;
    engine::Ref<engine::GameObject> focusPoint;
    engine::Ref<engine::GameObject> _shadowPrefab;
    engine::Ref<engine::GameObject> _rigController;
    engine::Ref<engine::GameObject> _focusPoint;
    engine::Ref<engine::GameObject> _sprayCanPrefab;
    engine::Ref<engine::GameObject> _coinMagnetPrefab;
    engine::Ref<engine::GameObject> _jetpackPrefab;
    engine::Ref<engine::GameObject> _pogostickPrefab;
    bool animationsIgnorePause = false;

    void Awake() override;
    void OnDestroy() override;

    // ---- model building
    void InitializeCharacter();
    void RecreateCharacter();
    void ChangeCharacterModel(const std::string& name, int32_t outfitIndex, bool useSpecialAsset,
                              bool deleteSpecialAsset);
    void SetCharacterModel(const std::string& name, int32_t outfitIndex, bool useSpecialAsset, bool deleteSpecialAsset);
    void SetupModel(CharacterAssetsBundle* characterAssetBundle, const std::string& name, int32_t outfitIndex,
                    bool useSpecialAsset, bool deleteSpecialAsset);

    // ---- props and shadow; the lazy props are made on first read
    engine::GameObject* SprayCanModel() const { return m_built.sprayCanModel.get(); }
    engine::MeshRenderer* MeshCoinMagnet();
    engine::MeshRenderer* MeshJetpack();
    engine::MeshRenderer* MeshPogostick();
    // Hides every prop that exists; never makes one.
    void HideAllPowerups();
    bool IsVisibleShadow() const;
    void SetIsVisibleShadow(bool visible);
    void HideBlobShadow() { SetIsVisibleShadow(false); }

    // ---- boards; each mount replaces the board mounted before
    // Before a run: makes the selected board (hidden, dressed with the sets that will
    // apply) and keeps it; the run's mounts of the selected board then show it again
    // and its removals put it away. A board selected since is made anew.
    void PrepareEquippedHoverboard();
    HoverboardBundle* KeptHoverboard() const;
    HoverboardBundle* AddEquippedHoverboard();
    HoverboardBundle* AddRandomHoverboard();
    HoverboardBundle* AddHoverboard(const std::string& name, bool isMenu);
    void SetupBoard(HoverboardBundle* board, bool isMenu);
    void RemoveCurrentHoverboard();
    void ShowCurrentHoverboard();
    void HideCurrentHoverboard();
    // The object of attach point 1, or none.
    engine::GameObject* GetHoverboardGameObject() const;
    engine::GameObject* SetNewHoverboard(engine::Transform* root, const engine::GameObject* newBoard,
                                         const std::string& boardName);
    engine::Renderer* AddCustomHoverboardModel(const engine::GameObject* modelPrefab, bool isMenu,
                                               engine::Transform* parent);
    void AddCustomHoverboardVanityMenuFX(const engine::GameObject* modelPrefab, engine::Transform* parent);
    void DeleteBoardModels();

    engine::GameObject* CurrentHoverboard() const { return m_built.currentHoverboard.get(); }
    engine::GameObject* MountedHoverboard() const { return m_built.mountedHoverboard.get(); }
    engine::Renderer* CurrentHoverboadBasemodel() const { return m_built.currentHoverboadBasemodel.get(); }
    void SetCurrentHoverboadBasemodel(engine::Renderer* renderer) {
        m_built.currentHoverboadBasemodel = engine::Ref<engine::Renderer>(renderer);
    }
    std::vector<engine::Ref<engine::Renderer>>& CurrentHoverboardModelsRenderes() {
        return m_built.mountedBoardModelsRenderes;
    }
    const std::vector<engine::Ref<engine::GameObject>>& CurrentCustomBoardModels() const {
        return m_built.currentCustomBoardModels;
    }
    const std::vector<engine::Ref<engine::Renderer>>& CurrentCustomBoardModelsRenderes() const {
        return m_built.currentCustomBoardModelsRenderes;
    }

    // ---- menu animations; each does nothing before a model is built, and skips a
    // missing idle player or eye animation
    void StartIdleAnimations(ModelScreen modelScreen);
    void StartIdlePopupAnimations();
    void StartCustomAnimation(ModelScreen modelScreen, bool useUnscaledTime,
                              std::vector<std::shared_ptr<engine::AnimationClip>> clips);
    void StopIdleAnimations();
    void PauseIdleAnimations();
    void ResumeIdleAnimations();
    void StartEyeAnimations(ModelScreen modelScreen);
    void StopEyeAnimations();
    AvatarAnimations* IdleAnimations() const;
    AvatarEyeAnimation* EyeAnimation() const;

    // ---- what the rig gave
    CharacterRig* GetCharacterRig() const { return m_built.characterRig.get(); }
    CharacterAssetsBundle* CurrentModelBundle() const { return m_built.currentModelBundle.get(); }
    engine::Transform* AttachPoint(int32_t number) const;
    engine::SkinnedMeshRenderer* Model() const { return m_built.model.get(); }
    engine::SkinnedMeshRenderer* OutfitModel() const { return m_built.outfitModel.get(); }
    engine::SkinnedMeshRenderer* HeadModel() const { return m_built.headModel.get(); }
    engine::SkinnedMeshRenderer* MeshSuperSneaker() const { return m_built.meshSuperSneaker.get(); }
    engine::SkinnedMeshRenderer* DoubleJumpers() const { return m_built.doubleJumpers.get(); }
    engine::SkinnedMeshRenderer* RocketSkates() const { return m_built.rocketSkates.get(); }
    engine::Animation* CharacterAnimation() const { return m_built.characterAnimation.get(); }
    engine::Transform* SpineTransform() const { return m_built.spineTransform.get(); }
    engine::Transform* ShoulderTransform() const { return m_built.shoulderTransform.get(); }
    engine::Transform* Hip() const { return m_built.hip.get(); }
    engine::Transform* LeftFoot() const { return m_built.leftFoot.get(); }
    engine::Transform* RightFoot() const { return m_built.rightFoot.get(); }
    engine::Transform* HeadJoint() const { return m_built.headJoint.get(); }
    engine::Transform* RightHand() const { return m_built.rightHand.get(); }
    engine::Transform* JetpackCloudPositionL() const { return m_built.jetpackCloudPositionL.get(); }
    engine::Transform* JetpackCloudPositionR() const { return m_built.jetpackCloudPositionR.get(); }
    const std::vector<engine::Ref<engine::Transform>>& JetpackThrusters() const { return m_built.jetpackThrusters; }
    engine::MeshRenderer* MeshBlobShadow() const { return m_built.meshBlobShadow.get(); }

protected:
    ENGINE_REFERENCES(CharacterModel, focusPoint, _rigController, _focusPoint);

private:
    void BuildRig();
    void BuildShadow();
    void BuildSprayCan();
    void PoseSprayCan();
    void InitializeKeyframes();
    // The built rig's outfit mesh becomes the model's, after a model is set.
    void KeepRigOutfitModel();
    void InitializeMenuAnimations(CharacterAssetsBundle* bundle, int32_t outfitIndex);
    engine::GameObject* PlaceProp(const engine::GameObject* prefab, engine::Transform* parent);

    void MountKeptHoverboard();

    // What the model built and found; a copy takes the authored templates and
    // anchors only, and builds its own.
    struct Built {
        engine::Ref<engine::GameObject> mountedHoverboard;
        engine::Ref<HoverboardBundle> keptHoverboard;
        engine::Ref<engine::Renderer> currentHoverboadBasemodel;
        std::vector<engine::Ref<engine::Renderer>> mountedBoardModelsRenderes;
        engine::Ref<engine::GameObject> sprayCanModel;
        // The lazy props once made, kept even when their template carries no renderer:
        // a read each frame must not make another.
        engine::Ref<engine::GameObject> coinMagnetModel;
        engine::Ref<engine::GameObject> jetpackModel;
        engine::Ref<engine::GameObject> pogostickModel;
        engine::Ref<engine::MeshRenderer> meshCoinMagnet;
        engine::Ref<engine::MeshRenderer> meshJetpack;
        engine::Ref<engine::MeshRenderer> meshPogostick;
        engine::Ref<engine::Transform> jetpackCloudPositionL;
        engine::Ref<engine::Transform> jetpackCloudPositionR;
        std::vector<engine::Ref<engine::Transform>> jetpackThrusters;
        engine::Ref<engine::Transform> attachPoints[9];
        engine::Ref<engine::SkinnedMeshRenderer> model;
        engine::Ref<engine::SkinnedMeshRenderer> outfitModel;
        engine::Ref<engine::SkinnedMeshRenderer> headModel;
        engine::Ref<engine::SkinnedMeshRenderer> meshSuperSneaker;
        engine::Ref<engine::SkinnedMeshRenderer> doubleJumpers;
        engine::Ref<engine::SkinnedMeshRenderer> rocketSkates;
        engine::Ref<engine::Animation> characterAnimation;
        engine::Ref<engine::Transform> spineTransform;
        engine::Ref<engine::Transform> shoulderTransform;
        engine::Ref<engine::Transform> hip;
        engine::Ref<engine::Transform> leftFoot;
        engine::Ref<engine::Transform> rightFoot;
        engine::Ref<engine::Transform> headJoint;
        engine::Ref<engine::Transform> rightHand;
        engine::Ref<CharacterAssetsBundle> currentModelBundle;
        engine::Ref<engine::MeshRenderer> meshBlobShadow;
        engine::Ref<engine::GameObject> currentHoverboard;
        std::vector<engine::Ref<engine::GameObject>> currentCustomBoardModels;
        std::vector<engine::Ref<engine::Renderer>> currentCustomBoardModelsRenderes;
        engine::Ref<CharacterRig> characterRig;
        engine::Ref<AvatarAnimations> anim;
        engine::Ref<AvatarEyeAnimation> animEye;
    };
    engine::FreshInCopies<Built> m_built;
};
