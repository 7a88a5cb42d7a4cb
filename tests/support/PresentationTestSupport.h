/*
 * Lets presentation code run on templates built in code instead of authored bundles and rigs. A
 * test puts templates into the bundle double by name, the code under test asks for them through
 * the installed hook, and it receives a new copy at once or when DeliverPending is called.
 * Requests are noted as text before they are answered, so loads can be counted even while their
 * answers wait. The fixture installs the doubles, points resources, preferences and the save at
 * temporary folders, and undoes the global settings it needs to in TearDown, after the engine has
 * stopped.
 */
#pragma once
// Doubles and templates for the character and board presentation: an asset-bundle
// factory over item templates (answering at once, or later when asked to), the
// nine character materials, and a rig template with named renderers and bones.
#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/rendering/MaterialResources.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Layers.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterCustomizationBundle.h"
#include "presentation/character/CharacterIdlesBundle.h"
#include "presentation/character/CharacterMaterial.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/effects/PointConstraint.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "presentation/hooks/MenuScreens.h"
#include "storage/save/SaveManager.h"

#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace presentationtest {

// Item templates by name; each request instantiates a copy, as the factories do.
// With `deferred` the answers wait for DeliverPending, as asynchronous loads do.
class FakeBundles : public IAssetBundleItems {
public:
    void RequestCharacterAssets(const std::string& name, bool asynchronous,
                                OnItem<CharacterAssetsBundle> onSuccess) override {
        Answer(name, asynchronous, std::move(onSuccess));
    }
    void RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                       OnItem<CharacterCustomizationBundle> onSuccess) override {
        Answer(name, asynchronous, std::move(onSuccess));
    }
    void RequestCharacterIdles(const std::string& name, bool asynchronous,
                               OnItem<CharacterIdlesBundle> onSuccess) override {
        Answer(name, asynchronous, std::move(onSuccess));
    }
    void RequestTexture(const std::string& name, bool asynchronous, OnTexture onSuccess) override {
        requests.push_back("texture " + name);
        auto found = textures.find(name);
        // An unknown name is still answered, with a null texture, so the caller's missing-texture
        // path can be tested.
        std::shared_ptr<engine::Texture2D> texture = found == textures.end() ? nullptr : found->second;
        Deliver(asynchronous, [onSuccess, texture] { onSuccess(texture); });
    }

    void DeliverPending() {
        std::vector<std::function<void()>> now;
        // An answer may itself make a new request, which would grow the list during the loop.
        // Swapping it out first keeps the iteration valid and leaves such requests for the next
        // DeliverPending.
        now.swap(pending);
        for (auto& answer : now)
            answer();
    }
    int Count(const std::string& request) const {
        int n = 0;
        for (const auto& r : requests)
            n += r == request ? 1 : 0;
        return n;
    }
    int TextureRequests() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the entry, so an item whose name
        // contains the word texture is not counted.
        for (const auto& r : requests)
            n += r.rfind("texture ", 0) == 0 ? 1 : 0;
        return n;
    }

    // Templates are not owned here. A deferred answer copies its template on delivery, so the
    // template has to live until then.
    std::map<std::string, engine::GameObject*> items;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    std::vector<std::string> requests;
    bool deferred = false;
    std::vector<std::function<void()>> pending;

private:
    template <class T>
    void Answer(const std::string& name, bool asynchronous, OnItem<T> onSuccess) {
        // The three kinds of item share this prefix, so a count of "item x" does not tell an
        // assets request from an idles request of the same name.
        requests.push_back("item " + name);
        auto found = items.find(name);
        // The template is looked up when the request is made, so changing items later does not
        // affect an answer already pending.
        const engine::GameObject* prefab = found == items.end() ? nullptr : found->second;
        Deliver(asynchronous, [prefab, onSuccess] {
            onSuccess(prefab ? engine::Instantiate(prefab)->template GetComponent<T>() : nullptr);
        });
    }
    void Deliver(bool asynchronous, std::function<void()> answer) {
        // A synchronous request is answered before it returns even with deferred set, so it can
        // overtake asynchronous requests made earlier.
        if (deferred && asynchronous)
            pending.push_back(std::move(answer));
        else
            answer();
    }
};

// The answers come straight from the two fields, which a test may change at any moment; top has no
// value until it is set.
class FakeScreens : public IMenuScreens {
public:
    std::string GetCurrentPopupName() const override { return popup; }
    std::optional<std::string> GetTopScreenName() const override { return top; }
    std::string popup;
    std::optional<std::string> top;
};

inline std::shared_ptr<engine::Texture2D> Texture() {
    return std::make_shared<engine::Texture2D>(1, 1);
}

// Returns the new child, so a component or further children can be added to it in the same
// expression.
inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::CreateAsset(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// A rig template: renderers "body", "outfit", "head", "sneakers", "jumpers",
// "skates" and bones "spine", "shoulder", "attach1" to "attach3", "hip", "footL",
// "footR", "headJoint", "handR" under "root"; the animation sits on "root".
inline engine::GameObject* RigTemplate(std::shared_ptr<engine::TexturedMaterial> powerup = nullptr) {
    engine::GameObject* rigObject = engine::GameObject::CreateAsset("rig");
    engine::GameObject* root = Child(rigObject, "root");
    root->AddComponent<engine::Animation>();
    for (const char* name : {"body", "outfit", "head", "sneakers", "jumpers", "skates"}) {
        auto* renderer = Child(rigObject, name)->AddComponent<engine::SkinnedMeshRenderer>();
        // Naming the material after its renderer, as in "authored head", lets a test tell the
        // template's own material from one put on later.
        renderer->SetSharedMaterials({std::make_shared<engine::TexturedMaterial>(std::string("authored ") + name)});
    }
    // The other bones hang from the spine rather than directly from the root, so a search for them
    // has to go down more than one level.
    engine::GameObject* spine = Child(root, "spine");
    Child(spine, "shoulder");
    for (const char* name : {"attach1", "attach2", "attach3", "hip", "footL", "footR", "headJoint", "handR"})
        Child(spine, name);
    auto* rig = rigObject->AddComponent<CharacterRig>();
    // The rig refers to its parts by name, not by pointer. Each string here must match a child
    // created above, so rename both sides together.
    rig->modelName = "body";
    rig->outfitModelName = "outfit";
    rig->headModelName = "head";
    rig->meshSuperSneakerName = "sneakers";
    rig->doubleJumpersName = "jumpers";
    rig->rocketSkatesName = "skates";
    rig->spineTransformName = "spine";
    rig->rightShoulderTransformName = "shoulder";
    rig->attachPoint1Name = "attach1";
    rig->attachPoint2Name = "attach2";
    rig->attachPoint3Name = "attach3";
    rig->hipName = "hip";
    rig->leftFootName = "footL";
    rig->rightFootName = "footR";
    rig->headJointName = "headJoint";
    rig->rightHandName = "handR";
    // Pass a material in when a test needs to compare against that same object; otherwise each
    // template gets a new one.
    rig->powerupMaterial = powerup ? powerup : std::make_shared<engine::TexturedMaterial>("powerup");
    rigObject->AddComponent<CharacterCustomization>();
    return rigObject;
}

// A character model template over RigTemplate: its rig controller, shadow and spray can.
inline CharacterModel* CharacterModelTemplate(const std::string& name) {
    engine::GameObject* modelTemplate = engine::GameObject::CreateAsset(name);
    Child(modelTemplate, "rigController");
    auto* model = modelTemplate->AddComponent<CharacterModel>();
    // Each model template has a rig template of its own, so altering one model's rig does not
    // change another's.
    model->_rigPrefab = RigTemplate();
    model->_rigController = modelTemplate->transform()->Find("rigController")->gameObject();
    engine::GameObject* shadow = engine::GameObject::CreateAsset("shadow");
    shadow->AddComponent<engine::MeshRenderer>();
    shadow->AddComponent<PointConstraint>();
    model->_shadowPrefab = shadow;
    engine::GameObject* can = engine::GameObject::CreateAsset("spraycan");
    Child(can, "spray")->AddComponent<engine::ParticleSystem>();
    model->_sprayCanPrefab = can;
    return model;
}

// Additive at level 2 gives "avatar_additive_LOD2". Any type other than Default and Additive is
// named as shine.
inline std::string MaterialName(CharacterMaterial::CharacterMaterialShaderType type, int lod) {
    const char* kind = type == CharacterMaterial::CharacterMaterialShaderType::Default    ? "default"
                       : type == CharacterMaterial::CharacterMaterialShaderType::Additive ? "additive"
                                                                                          : "shine";
    return std::string("avatar_") + kind + "_LOD" + std::to_string(lod);
}

// A fresh engine, a save of its own, the bundle and screen doubles installed and
// the nine character materials registered, each named after its resource.
class PresentationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // slick and vidoza have two outfits each, so outfit 1 can be selected.
        previousRoot = engine::Resources::Root();
        // The layers must be read while the original root is still set, because the temporary root
        // holds only what is written here. A missing file is copied as empty text.
        const std::optional<std::string> layers = engine::Resources::LoadText(Layers::kSettingsPath);
        resources.Write("Settings/Layers.json", layers.value_or(""));
        resources.Write("Info/Outfits.json", R"({"outfitSets": [
          {"_serializedCharacter": "slick", "outfitList": [{"title": "SLICK_A"}, {"title": "SLICK_B"}]},
          {"_serializedCharacter": "vidoza", "outfitList": [{"title": "VIDOZA_A"}, {"title": "VIDOZA_B"}]}]})");
        engine::Resources::SetRoot(resources.path().string());
        // Reset once the root has changed, and again in TearDown once it is restored, so that
        // layers belonging to one root are not used under the other.
        Layers::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        DeviceInfo::ResetForTests();
        // Both storage paths are set before SaveManager::Init, so the save it works with lies in
        // this test's folder.
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        AssetBundleItems::Install(&bundles);
        MenuScreens::Install(&screens);
        // Three shader types at levels 0 to 2 make the nine materials; the first is registered as
        // "Materials/avatar_default_LOD0".
        for (auto type : {CharacterMaterial::CharacterMaterialShaderType::Default,
                          CharacterMaterial::CharacterMaterialShaderType::Additive,
                          CharacterMaterial::CharacterMaterialShaderType::Shine})
            for (int lod = 0; lod < 3; ++lod)
                engine::MaterialResources::Register(
                    "Materials/" + MaterialName(type, lod),
                    std::make_shared<engine::TexturedMaterial>(MaterialName(type, lod)));
    }
    void TearDown() override {
        // Removes whichever instance is installed at this point, so a test that put its own in
        // place of the double is covered too.
        AssetBundleItems::Remove(AssetBundleItems::instance());
        MenuScreens::Remove(MenuScreens::instance());
        engine::MaterialResources::Clear();
        // The engine stops before the save, the preferences folder and the resource root are put
        // back, so whatever the scene reads while it ends still comes from this test's setup.
        EngineTest::TearDown();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        engine::Resources::SetRoot(previousRoot);
        Layers::ResetForTests();
        DeviceInfo::ResetForTests();
    }

    // Holds the save and preferences, while the folder below it is the resource root, so saved
    // data and the replaced settings files stay apart.
    TempFolder folder;
    TempFolder resources;
    std::string previousRoot;
    FakeBundles bundles;
    FakeScreens screens;
};

} // namespace presentationtest
