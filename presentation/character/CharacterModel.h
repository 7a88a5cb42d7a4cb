#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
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

    CharacterModel() = default;
    // A copy takes the authored templates and anchors; what a model builds is its own.
    CharacterModel(const CharacterModel& other);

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
    engine::GameObject* SprayCanModel() const { return _sprayCanModel.get(); }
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

    engine::GameObject* CurrentHoverboard() const { return _currentHoverboard.get(); }
    engine::GameObject* MountedHoverboard() const { return currentHoverboard.get(); }
    engine::Renderer* CurrentHoverboadBasemodel() const { return currentHoverboadBasemodel.get(); }
    void SetCurrentHoverboadBasemodel(engine::Renderer* renderer) {
        currentHoverboadBasemodel = engine::Ref<engine::Renderer>(renderer);
    }
    std::vector<engine::Ref<engine::Renderer>>& CurrentHoverboardModelsRenderes() {
        return currentCustomBoardModelsRenderes;
    }
    const std::vector<engine::Ref<engine::GameObject>>& CurrentCustomBoardModels() const {
        return _currentCustomBoardModels;
    }
    const std::vector<engine::Ref<engine::Renderer>>& CurrentCustomBoardModelsRenderes() const {
        return _currentCustomBoardModelsRenderes;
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
    CharacterRig* GetCharacterRig() const { return _characterRig.get(); }
    CharacterAssetsBundle* CurrentModelBundle() const { return _currentModelBundle.get(); }
    engine::Transform* AttachPoint(int32_t number) const;
    engine::SkinnedMeshRenderer* Model() const { return _model.get(); }
    engine::SkinnedMeshRenderer* OutfitModel() const { return _outfitModel.get(); }
    engine::SkinnedMeshRenderer* HeadModel() const { return _headModel.get(); }
    engine::SkinnedMeshRenderer* MeshSuperSneaker() const { return _meshSuperSneaker.get(); }
    engine::SkinnedMeshRenderer* DoubleJumpers() const { return _doubleJumpers.get(); }
    engine::SkinnedMeshRenderer* RocketSkates() const { return _rocketSkates.get(); }
    engine::Animation* CharacterAnimation() const { return _characterAnimation.get(); }
    engine::Transform* SpineTransform() const { return _spineTransform.get(); }
    engine::Transform* ShoulderTransform() const { return _shoulderTransform.get(); }
    engine::Transform* Hip() const { return _hip.get(); }
    engine::Transform* LeftFoot() const { return _leftFoot.get(); }
    engine::Transform* RightFoot() const { return _rightFoot.get(); }
    engine::Transform* HeadJoint() const { return _headJoint.get(); }
    engine::Transform* RightHand() const { return _rightHand.get(); }
    engine::Transform* JetpackCloudPositionL() const { return _jetpackCloudPositionL.get(); }
    engine::Transform* JetpackCloudPositionR() const { return _jetpackCloudPositionR.get(); }
    const std::vector<engine::Ref<engine::Transform>>& JetpackThrusters() const { return _jetpackThrusters; }
    engine::MeshRenderer* MeshBlobShadow() const { return _meshBlobShadow.get(); }

protected:
    ENGINE_REFERENCES(CharacterModel, focusPoint, _rigController, _focusPoint);

private:
    void BuildRig();
    void BuildShadow();
    void BuildSprayCan();
    void PoseSprayCan();
    void InitializeKeyframes();
    void InitializeMenuAnimations(CharacterAssetsBundle* bundle, int32_t outfitIndex);
    engine::GameObject* PlaceProp(const engine::GameObject* prefab, engine::Transform* parent);

    void MountKeptHoverboard();

    engine::Ref<engine::GameObject> currentHoverboard;
    engine::Ref<HoverboardBundle> _keptHoverboard;
    engine::Ref<engine::Renderer> currentHoverboadBasemodel;
    std::vector<engine::Ref<engine::Renderer>> currentCustomBoardModelsRenderes;
    engine::Ref<engine::GameObject> _sprayCanModel;
    // The lazy props once made, kept even when their template carries no renderer:
    // a read each frame must not make another.
    engine::Ref<engine::GameObject> _coinMagnetModel;
    engine::Ref<engine::GameObject> _jetpackModel;
    engine::Ref<engine::GameObject> _pogostickModel;
    engine::Ref<engine::MeshRenderer> _meshCoinMagnet;
    engine::Ref<engine::MeshRenderer> _meshJetpack;
    engine::Ref<engine::MeshRenderer> _meshPogostick;
    engine::Ref<engine::Transform> _jetpackCloudPositionL;
    engine::Ref<engine::Transform> _jetpackCloudPositionR;
    std::vector<engine::Ref<engine::Transform>> _jetpackThrusters;
    engine::Ref<engine::Transform> _attachPoints[9];
    engine::Ref<engine::SkinnedMeshRenderer> _model;
    engine::Ref<engine::SkinnedMeshRenderer> _outfitModel;
    engine::Ref<engine::SkinnedMeshRenderer> _headModel;
    engine::Ref<engine::SkinnedMeshRenderer> _meshSuperSneaker;
    engine::Ref<engine::SkinnedMeshRenderer> _doubleJumpers;
    engine::Ref<engine::SkinnedMeshRenderer> _rocketSkates;
    engine::Ref<engine::Animation> _characterAnimation;
    engine::Ref<engine::Transform> _spineTransform;
    engine::Ref<engine::Transform> _shoulderTransform;
    engine::Ref<engine::Transform> _hip;
    engine::Ref<engine::Transform> _leftFoot;
    engine::Ref<engine::Transform> _rightFoot;
    engine::Ref<engine::Transform> _headJoint;
    engine::Ref<engine::Transform> _rightHand;
    engine::Ref<CharacterAssetsBundle> _currentModelBundle;
    engine::Ref<engine::MeshRenderer> _meshBlobShadow;
    engine::Ref<engine::GameObject> _currentHoverboard;
    std::vector<engine::Ref<engine::GameObject>> _currentCustomBoardModels;
    std::vector<engine::Ref<engine::Renderer>> _currentCustomBoardModelsRenderes;
    engine::Ref<CharacterRig> _characterRig;
    engine::Ref<AvatarAnimations> _anim;
    engine::Ref<AvatarEyeAnimation> _animEye;
};
