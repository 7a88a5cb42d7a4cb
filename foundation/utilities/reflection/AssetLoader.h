#pragma once
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "foundation/Event.h"
#include "foundation/logging/Log.h"
#include "foundation/utilities/reflection/AssetLoaderPathAttribute.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Loader assets: a settings asset that lists the included assets of type T. The one
// loader of a class is loaded, on first use, from the resource folder by the asset
// name that the class states with AssetLoaderPathAttribute in its DescribeType:
//
//   class ThemeLoader : public ScriptablesAssetLoader<Theme, ThemeLoader> {
//   public:
//       static void DescribeType(TypeBuilder<ThemeLoader>& type) {
//           type.Attribute(AssetLoaderPathAttribute("Assets/Config/Resources", "ThemeLoader"));
//       }
//   };
//
// The loader's JSON names its included assets by resource path ("_includedAssets":
// ["Themes/Night", ...]); each is loaded as a T. Failures are logged on the Utilities
// category and leave the value empty. Main thread only.
namespace VARNOK::Components::Utilities {

struct AssetInfo {
    std::string Guid;
    bool IsIncluded = false;
};
BOOST_DESCRIBE_STRUCT(AssetInfo, (), (Guid, IsIncluded))

template <class T = void, class Loader = void>
class AssetLoader;

// The base of every loader.
template <>
class AssetLoader<void, void> : public engine::ScriptableObject {
public:
    bool CanUpdateAssets() const { return true; }
};

template <class T, class Loader>
class AssetLoader : public AssetLoader<> {
public:
    Event<> OnAssetsChanged;
    std::vector<std::string> _assetPaths;
    std::vector<AssetInfo> _assetInfo;

    static bool HasInstance() { return _instance != nullptr; }

    // The FullPath of the loader's path attribute (the last one found wins); empty, with
    // an error, when none gives one.
    static std::string LoaderPath() {
        const AssetLoaderPathAttribute* attribute = PathAttribute();
        std::optional<std::string> path = attribute ? attribute->FullPath() : std::nullopt;
        if (!path || path->empty()) {
            Log::Utilities().LogErrorFormat("AssetLoader was unable to find a reasonable path for loader of type {0}",
                                            TypeOf<Loader>().Name());
            return {};
        }
        return *path;
    }

    static std::string LoaderName() {
        const AssetLoaderPathAttribute* attribute = PathAttribute();
        if (!attribute) {
            Log::Utilities().LogErrorFormat("AssetLoader was unable to find an assetName for loader of type {0}",
                                            TypeOf<Loader>().Name());
            return {};
        }
        return attribute->AssetName();
    }

    // Loads the loader on first use; none, with an error, while its asset is missing
    // (the next call tries again).
    static std::shared_ptr<Loader> Instance() {
        if (_instance) return _instance;
        const std::string name = LoaderName();
        if (name.empty() || !engine::Resources::LoadText(name)) {
            Log::Utilities().LogErrorFormat("Unable to find AssetLoader object, this should never happen. It should "
                                            "have been generated editor-time.");
            return nullptr;
        }
        std::shared_ptr<Loader> loader = engine::ScriptableObject::Load<Loader>(name);
        loader->ReadLoaderFields(name);
        _instance = std::move(loader);
        return _instance;
    }

    // The included assets themselves, not a copy.
    std::vector<std::shared_ptr<T>>& LoadAssets() { return _includedAssets; }
    void SetIncludedAssets(std::vector<std::shared_ptr<T>> list) { _includedAssets = std::move(list); }

    // Forgets the loaded loader (tests).
    static void ResetInstanceForTests() { _instance.reset(); }

protected:
    AssetLoader() { static_assert(std::is_base_of_v<AssetLoader, Loader>, "Loader is the loader class itself"); }

    std::vector<std::shared_ptr<T>> _includedAssets;

private:
    struct StoredFields {
        std::vector<std::string> _includedAssets;
        std::vector<std::string> _assetPaths;
        std::vector<AssetInfo> _assetInfo;
    };
    BOOST_DESCRIBE_CLASS(StoredFields, (), (_includedAssets, _assetPaths, _assetInfo), (), ())

    static const AssetLoaderPathAttribute* PathAttribute() {
        const AssetLoaderPathAttribute* found = nullptr;
        for (const auto& attribute : ReflectionWrapper::GetCustomAttributes(TypeOf<Loader>(), true))
            if (auto* path = dynamic_cast<const AssetLoaderPathAttribute*>(attribute.get())) found = path;
        return found;
    }

    void ReadLoaderFields(const std::string& name) {
        std::optional<std::string> text = engine::Resources::LoadText(name);
        std::optional<engine::JsonValue> json = text ? engine::Json::Parse(*text) : std::nullopt;
        if (!json) return;
        StoredFields stored;
        engine::ReadSettings(*json, stored, name);
        _assetPaths = std::move(stored._assetPaths);
        _assetInfo = std::move(stored._assetInfo);
        _includedAssets.clear();
        if constexpr (!std::is_abstract_v<T>) {
            for (const std::string& path : stored._includedAssets) {
                if (std::shared_ptr<T> asset = engine::ScriptableObject::Load<T>(path))
                    _includedAssets.push_back(std::move(asset));
                else
                    Log::Utilities().LogErrorFormat("AssetLoader {0} could not load the included asset '{1}'", name,
                                                    path);
            }
        }
    }

    static inline std::shared_ptr<Loader> _instance;
};

} // namespace VARNOK::Components::Utilities
