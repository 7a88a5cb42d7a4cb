#pragma once
#include "engine/Forward.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/framework/slideins/SlideIn.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// The banners' asset "Info/SlideInData": the template of each banner class (by
// template path, see SlideInTemplates.h) and the two banner sounds, the plain
// slide-in clip and the fanfare. Read once, on first use. Main thread only.

class UISlideIn;

struct SlideInDataAsset {
    std::vector<std::string> _slideInPrefabs;
    std::string _slideInSound = "slidein";
    std::string _slideInFanfare = "slidein_fanfare";
    // Clip lengths, in samples at 44.1 kHz.
    int32_t _slideInSoundSamples = 22050;
    int32_t _slideInFanfareSamples = 66150;
};
BOOST_DESCRIBE_STRUCT(SlideInDataAsset, (),
                      (_slideInPrefabs, _slideInSound, _slideInFanfare, _slideInSoundSamples, _slideInFanfareSamples))

class SlideInData {
public:
    static constexpr const char* kResourcePath = "Info/SlideInData";
    using SlideInType = ::SlideInType;

    // Loaded on first use; a template path that no template answers to is logged.
    static SlideInData& instance();
    // Read again on the next use (tests).
    static void ResetForTests();

    // The first template whose banner is exactly of class T; none, logged, without one.
    template <class T>
    engine::GameObject* GetPrefab() const {
        engine::GameObject* found = FindPrefab(typeid(T));
        if (!found) LogMissing(T::kClassName);
        return found;
    }
    // A new banner of class T under the parent, switched off until it is shown.
    template <class T>
    T* InstantiateSlideIn(engine::Transform* parent) const {
        engine::GameObject* prefab = GetPrefab<T>();
        if (!prefab) return nullptr;
        engine::GameObject* instance = InstantiateOff(*prefab, parent);
        return instance->GetComponent<T>();
    }
    // The fanfare for the kinds that celebrate, the plain clip for the others.
    const std::shared_ptr<engine::AudioClip>& GetSlideInSound(const SlideIn& slideIn) const;
    static bool PlaysFanfare(const SlideIn& slideIn);

    const SlideInDataAsset& asset() const { return _asset; }

private:
    SlideInData();
    engine::GameObject* FindPrefab(const std::type_info& type) const;
    static engine::GameObject* InstantiateOff(engine::GameObject& prefab, engine::Transform* parent);
    static void LogMissing(std::string_view className);

    SlideInDataAsset _asset;
    std::shared_ptr<engine::AudioClip> _slideInSound;
    std::shared_ptr<engine::AudioClip> _slideInFanfare;
};
