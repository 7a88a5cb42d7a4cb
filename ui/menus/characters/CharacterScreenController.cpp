/*
 * Takes over a model's idle animation and materials once, then drives both from a single number.
 * Initialize finds the parts among the model's children, puts material copies into the renderers
 * and ends by freezing fully. Each later SetFreeze compares the new value with the last one to
 * tell rising from falling, moves the idle state to match and writes the shader values. Two flags
 * carry the direction from call to call, so the result depends on the sequence of values, not on
 * the latest one alone.
 */
#include "ui/menus/characters/CharacterScreenController.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/menu/AvatarEyeAnimation.h"

#include <algorithm>
#include <cmath>

void CharacterScreenController::Initialize(std::shared_ptr<engine::AnimationClip> idleClip,
                                           const std::string& characterShader, const std::string& outfitShader,
                                           float characterFadeFactor, float shadowFadeFactor) {
    _characterFadeFactor = characterFadeFactor;
    _shadowFadeFactor = shadowFadeFactor;
    _idleClip = std::move(idleClip);
    _avatarEyeAnimation =
        engine::Ref<AvatarEyeAnimation>(gameObject()->GetComponentInChildren<AvatarEyeAnimation>(true));
    _animation = engine::Ref<engine::Animation>(gameObject()->GetComponentInChildren<engine::Animation>(true));
    if (_animation && _idleClip) {
        _animation->AddClip(_idleClip, _idleClip->name());
        _idleState = _animation->GetState(_idleClip->name());
    }
    if (_idleState) {
        _idleState->SetEnabled(true);
        _idleState->SetSpeed(1);
        _idleState->SetWeight(1);
        _idleState->SetLayer(0);
        _idleState->SetWrapMode(engine::WrapMode::Loop);
    }
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        std::vector<std::shared_ptr<engine::Material>>& materials = renderer->materials();
        if (renderer->gameObject()->name() == kShadowObjectName) {
            if (!materials.empty() && materials.front()) {
                // Writing through the reference puts the copy into the renderer, so fading it
                // leaves other users of the original material unchanged.
                materials.front() = std::make_shared<engine::Material>(*materials.front());
                _shadowMaterial = materials.front();
            }
            continue;
        }
        for (std::shared_ptr<engine::Material>& material : materials) {
            if (!material) continue;
            material = std::make_shared<engine::Material>(*material);
            // The argument is worked out before the call, so the choice rests on the shader the
            // material came with.
            material->SetShaderName(material->shaderName() == kSeparatedAlphaShader ? outfitShader : characterShader);
            material->SetColor(_overlayColor);
            _materials.push_back(material);
        }
    }
    // _freeze is already 1, so this counts as no change: the idle is sampled once, then disabled.
    SetFreeze(1);
}

void CharacterScreenController::SetFreeze(float value) {
    const float old = _freeze;
    _freeze = std::clamp(value, 0.0f, 1.0f);
    _freezing = old < _freeze;
    _defreezing = _freeze < old;
    if (_idleState && _animation) {
        // The exact comparison holds because the clamp turns anything from 1 up into 1.0f itself.
        if (_freeze == 1.0f) {
            if (!_wasFreezing) {
                // Hold the pose where it stands.
                _idleState->SetEnabled(true);
                _animation->Sample();
                _idleState->SetEnabled(false);
            } else {
                // A gradual rise arrives here. For 0, 0.5, 1, 1, 1 the first two calls at 1 keep
                // the state enabled and the third samples and disables it.
                _idleState->SetEnabled(true);
            }
        } else if (_freeze < old && !_wasDefreezing) {
            // Only the first step down restarts the clip; further steps reach the last branch and
            // just keep it enabled.
            _idleState->SetEnabled(true);
            _idleState->SetWrapMode(engine::WrapMode::Loop);
            _idleState->SetNormalizedTime(0);
            _wasFreezing = false;
            if (AvatarEyeAnimation* eyes = _avatarEyeAnimation.get())
                eyes->AnimateEyes(ModelScreen::LimitedCharacterPopup);
        } else if (old < _freeze && !_wasFreezing) {
            _idleState->SetWrapMode(engine::WrapMode::ClampForever);
            float whole = 0;
            // Whole loops are dropped, 3.4 becoming 0.4, so the clamped clip still has its
            // remainder to play.
            _idleState->SetNormalizedTime(std::modf(_idleState->normalizedTime(), &whole));
            _wasFreezing = true;
            if (AvatarEyeAnimation* eyes = _avatarEyeAnimation.get()) eyes->StopAnimatingEyes();
        } else {
            _idleState->SetEnabled(true);
        }
    }
    // A repeated value clears both flags: on the way down, 0.5, 0.5, 0.4 starts the idle afresh at
    // 0.4.
    _wasFreezing = _freezing;
    _wasDefreezing = _defreezing;
    for (const std::shared_ptr<engine::Material>& material : _materials)
        material->SetFloat("_ShiftColor", _freeze * _characterFadeFactor);
    if (_shadowMaterial) _shadowMaterial->SetFloat("_Fade", _freeze * _shadowFadeFactor);
}
