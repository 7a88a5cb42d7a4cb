/*
 * Loads the banners' asset once and answers two questions from it: which template carries a given
 * banner class, and which clip goes with a request. A template is searched for by run-time type at
 * each call, and a new banner is then made from it asleep. Templates have to be registered before
 * the first use, because the constructor checks the listed paths at that moment.
 */
#include "ui/framework/slideins/SlideInData.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AsleepCopy.h"
#include "foundation/LazyInstance.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/slideins/UISlideIn.h"

namespace {

using Made = LazyInstance<SlideInData>;

} // namespace

SlideInData& SlideInData::instance() {
    // The constructor is private, so the object is made by a lambda inside this member, which may
    // call it.
    return Made::Get([] { return new SlideInData(); });
}

void SlideInData::ResetForTests() {
    Made::Reset();
}

SlideInData::SlideInData() {
    if (const std::shared_ptr<SlideInDataAsset> loaded =
            engine::Resources::LoadSettings<SlideInDataAsset>(kResourcePath))
        _asset = *loaded;
    // The check only logs. A bad path stays in the list, and FindPrefab steps over it at each
    // search.
    for (const std::string& path : _asset._slideInPrefabs)
        if (path.empty() || !engine::Resources::HasTemplate(path))
            SDebug::LogError("[SlideInData]: A Slidein prefab was null!");
    _slideInSound = std::make_shared<engine::AudioClip>(_asset._slideInSound, _asset._slideInSoundSamples);
    _slideInFanfare = std::make_shared<engine::AudioClip>(_asset._slideInFanfare, _asset._slideInFanfareSamples);
}

engine::GameObject* SlideInData::FindPrefab(const std::type_info& type) const {
    for (const std::string& path : _asset._slideInPrefabs) {
        engine::GameObject* prefab = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
        const UISlideIn* banner = prefab ? prefab->GetComponent<UISlideIn>() : nullptr;
        // The exact type is compared because UISlideInCloudSaveMessage derives from
        // UISlideInCloudSave: a dynamic_cast would accept the message template for a plain
        // cloud-save request if it were listed first.
        if (banner && typeid(*banner) == type) return prefab;
    }
    return nullptr;
}

void SlideInData::LogMissing(std::string_view className) {
    SDebug::LogError("[SlideInData]: A Slidein (" + std::string(className) + ") wasn't found in the SlideInData");
}

engine::GameObject* SlideInData::InstantiateOff(engine::GameObject& prefab, engine::Transform* parent) {
    // Asleep, so that it wakes when first shown.
    engine::GameObject* instance = engine::InstantiateAsleep(&prefab, parent);
    if (parent) instance->SetLayer(parent->gameObject()->layer());
    return instance;
}

bool SlideInData::PlaysFanfare(const SlideIn& slideIn) {
    // There is no default label, so a compiler with switch warnings on can point out a new kind
    // not sorted here. Until then such a kind falls through to the plain clip.
    switch (slideIn.type) {
    case SlideInType::Mission:
    case SlideInType::MissionSet:
    case SlideInType::LettersCompleteMysteryBox:
    case SlideInType::LettersCompleteCoins:
    case SlideInType::Unlock:
    case SlideInType::WeeklyHunt:
    case SlideInType::OfferWall:
    case SlideInType::VideoPayout:
    case SlideInType::Brag:
    case SlideInType::Awards:
    case SlideInType::RemoveAds:
    case SlideInType::Gift:
        return true;
    case SlideInType::Facebook:
        return slideIn.facebookState != FacebookSlideInState::ConnectFailed;
    case SlideInType::ZurEraTimer:
    case SlideInType::Letters:
    case SlideInType::ErrorMessage:
    case SlideInType::CharacterEventWord:
    case SlideInType::CharacterEventWordReward:
    case SlideInType::FirstPurchaseBonus:
    case SlideInType::CloudSave:
    case SlideInType::CloudSaveMessage:
    case SlideInType::Text:
        return false;
    }
    return false;
}

const std::shared_ptr<engine::AudioClip>& SlideInData::GetSlideInSound(const SlideIn& slideIn) const {
    return PlaysFanfare(slideIn) ? _slideInFanfare : _slideInSound;
}
