/*
 * The fixture resets the shared managers and builds the preview factory in SetUp, but no list
 * exists until a test calls MakeRow, which registers the model items, builds the slots and hands
 * them to a new list. Loading is then driven by hand through DeliverAll. The index queries read
 * each slot's state back as a vector that a test can compare with Range. The list reaches the test
 * through the owner, whose fields are either set beforehand or read afterwards.
 */
#pragma once
// A preview factory over the presentation doubles, and a row of character slots
// whose owner records what the list tells it.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/collection/CharacterManager.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/Factories.h"
#include "ui/menus/characters/CharacterListManager.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenManager.h"

#include "../MenuModelTestSupport.h"

#include <boost/describe/enum_to_string.hpp>

#include <memory>
#include <string>
#include <vector>

namespace characterstest {

using namespace UI::Screens::CharacterScreenInternal;
using Id = Characters::CharacterId;

inline std::string NameOf(Id id) {
    return boost::describe::enum_to_string(id, "?");
}

// The getters answer from public fields, so a test changes what the list is told by assigning to
// them. The callbacks count or append in order of arrival, so repeated calls stay visible.
class RecordingOwner : public ICharacterListOwner {
public:
    Id initiallyCenteredCharacter() const override { return initial; }
    int32_t cachedCenteredIndex() const override { return centered; }
    bool charactersEnabled() const override { return enabled; }
    engine::Vector3 scrollCharacterPosition() const override { return {0, -20, 0}; }
    engine::Vector3 scrollCharacterRotation() const override { return {53, 183, 360}; }
    void OnInitialModelLoadingComplete() override { ++initialDone; }
    void OnSingleModelLoaded(Id id) override { single.push_back(id); }
    // Only the index is kept; the flag is dropped, so calls with true and false look alike in
    // scaled.
    void ScaleScrollModels(bool, int32_t index) override { scaled.push_back(index); }

    Id initial = Id::slick;
    // Lies outside the slot indices, which MakeRow numbers from 0.
    int32_t centered = -1;
    bool enabled = true;
    int initialDone = 0;
    std::vector<Id> single;
    std::vector<int32_t> scaled;
};

class CharacterListTest : public menustest::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        UI::Screens::CharacterScreenManager::ResetForTests();
        AssetBundleManager::ResetForTests();
        engine::GameObject* scene = engine::GameObject::Create("PreviewFactory");
        factory = scene->AddComponent<Menus::CharacterModelPreviewFactory>();
        factory->characterModelPreviewPrefab = engine::Ref<engine::GameObject>(presentationtest::RigTemplate());
    }
    void TearDown() override {
        // The list was built with a raw pointer to owner and holds raw slot pointers, so it goes
        // first, before the rest of the fixture is torn down.
        list.reset();
        AssetBundleManager::ResetForTests();
        UI::Screens::CharacterScreenManager::ResetForTests();
        MenuModelTest::TearDown();
    }
    // A row of `count` characters with their model items, not loaded yet.
    void MakeRow(size_t count) {
        const auto& all = Characters::characterOrder();
        // A fatal assertion returns from this helper only: with too large a count, list stays
        // null.
        ASSERT_GE(all.size(), count);
        list = std::make_unique<CharacterListManager>(count, &owner);
        engine::GameObject* grid = engine::GameObject::Create("Grid");
        std::vector<AssetBundleMapping> mappings;
        for (size_t i = 0; i < count; ++i) {
            const Id id = all[i];
            AddCharacterItems(NameOf(id));
            bundles.items[NameOf(id)]->GetComponent<CharacterAssetsBundle>()->ScrollbarPose =
                std::make_shared<engine::AnimationClip>("scrollbarPose", 1.0f);
            engine::GameObject* slotObject = engine::GameObject::Create(NameOf(id));
            slotObject->transform()->SetParent(grid->transform(), false);
            auto* slot = slotObject->AddComponent<CharacterScrollListSlot>();
            engine::GameObject* cell = engine::GameObject::Create("cell");
            cell->transform()->SetParent(slotObject->transform(), false);
            slot->ui = engine::Ref<ScrollListCharacterUI>(cell->AddComponent<ScrollListCharacterUI>());
            // The index is also the position in characterOrder, so Slot(i) and ids[i] name the
            // same character. This holds for one MakeRow per test, as ids is appended to and not
            // cleared.
            slot->index = static_cast<int32_t>(i);
            slot->characterId = id;
            list->Set(slot->index, slot);
            ids.push_back(id);
            // Nothing to open: the queue hands each request on at once.
            mappings.emplace_back().SetCharacterId(id);
        }
        AssetBundleManager::Instance(); // reads the shipped mappings first
        Factories::Instance().SetMappings(mappings);
    }
    // The model items, then the outfit items they ask for.
    void DeliverAll() {
        // Delivering one batch can queue further requests, so a single delivery would not be
        // enough.
        while (!bundles.pending.empty())
            bundles.DeliverPending();
    }
    CharacterScrollListSlot* Slot(int32_t i) const { return (*list)[i]; }
    std::vector<int32_t> WithModels() const {
        // Indices follow the order of slots(), so a comparison with Range checks that order too.
        std::vector<int32_t> out;
        for (CharacterScrollListSlot* s : list->slots())
            if (s->modelReady()) out.push_back(s->index);
        return out;
    }
    std::vector<int32_t> Requesting() const {
        std::vector<int32_t> out;
        for (CharacterScrollListSlot* s : list->slots())
            if (s->request) out.push_back(s->index);
        return out;
    }
    std::vector<int32_t> Overlays() const {
        std::vector<int32_t> out;
        for (CharacterScrollListSlot* s : list->slots())
            if (s->ui->isEnabled) out.push_back(s->index);
        return out;
    }
    // Both ends are included: Range(2, 4) gives 2, 3, 4, and Range(0, -1) gives an empty vector.
    static std::vector<int32_t> Range(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    }

    // Declared before list, so it is destroyed after it even when TearDown did not reset the list.
    RecordingOwner owner;
    Menus::CharacterModelPreviewFactory* factory = nullptr;
    std::unique_ptr<CharacterListManager> list;
    std::vector<Id> ids;
};

} // namespace characterstest
