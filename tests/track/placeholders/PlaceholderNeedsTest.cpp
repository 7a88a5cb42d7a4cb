#include "track/placeholders/PlaceholderNeeds.h"
#include "engine/scene/GameObject.h"
#include "support/TrackTestSupport.h"
#include "track/placeholders/MultiplePlaceholderPrefabProvider.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"

#include <initializer_list>
#include <map>
#include <string>

using namespace tracktest;

namespace {

engine::GameObject* Asset(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::CreateAsset(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// A placeholder under `parent` choosing among the candidates.
void AddSpot(engine::GameObject* parent, std::initializer_list<engine::GameObject*> candidates) {
    engine::GameObject* spot = Asset("Placeholder", parent);
    spot->AddComponent<Placeholder>();
    auto* provider = spot->AddComponent<MultiplePlaceholderPrefabProvider>();
    for (engine::GameObject* candidate : candidates)
        provider->PrefabList().push_back({candidate, 1.0f});
}

// A placeholder on the template's own root holding one model, as a pickup's visuals do.
void AddModel(engine::GameObject* root, engine::GameObject* model) {
    root->AddComponent<PlaceholderPrefabProvider>()->SetPrefab(model->transform());
    root->AddComponent<Placeholder>();
}

std::map<std::string, int32_t> ByName(const TemplateNeeds& needs) {
    std::map<std::string, int32_t> named;
    for (const auto& [prefab, count] : needs)
        named[prefab->name()] += count;
    return named;
}

} // namespace

class PlaceholderNeedsTest : public TrackTest {};

TEST_F(PlaceholderNeedsTest, EveryCandidateOfEveryPlaceholderCountsWithWhatItHoldsInTurn) {
    engine::GameObject* model = Asset("model");
    engine::GameObject* barrier = Asset("barrier");
    AddModel(barrier, model);
    engine::GameObject* train = Asset("train");
    engine::GameObject* chunk = Asset("chunk");
    engine::GameObject* row = Asset("row", chunk);
    AddSpot(row, {barrier, train});
    AddSpot(chunk, {barrier});
    engine::GameObject* plain = Asset("plain");

    struct Case {
        const char* what;
        engine::GameObject* root;
        int32_t times;
        std::map<std::string, int32_t> expected;
    };
    const Case cases[] = {
        {"a chunk: each spot one of each candidate, nested models too",
         chunk,
         1,
         {{"barrier", 2}, {"train", 1}, {"model", 2}}},
        {"three chunks", chunk, 3, {{"barrier", 6}, {"train", 3}, {"model", 6}}},
        {"a template filling its own root", barrier, 2, {{"model", 2}}},
        {"no placeholders", plain, 5, {}},
        {"none of it", chunk, 0, {}},
    };
    for (const Case& c : cases) {
        TemplateNeeds needs;
        AddPlaceholderNeeds(*c.root->transform(), c.times, needs);
        EXPECT_EQ(ByName(needs), c.expected) << c.what;
    }
}

TEST_F(PlaceholderNeedsTest, NeedsAddUpOverTemplatesAndATemplateHoldingItselfEnds) {
    engine::GameObject* prop = Asset("prop");
    engine::GameObject* first = Asset("first");
    AddSpot(first, {prop});
    engine::GameObject* second = Asset("second");
    AddSpot(second, {prop});
    TemplateNeeds needs;
    AddPlaceholderNeeds(*first->transform(), 2, needs);
    AddPlaceholderNeeds(*second->transform(), 1, needs);
    EXPECT_EQ(ByName(needs), (std::map<std::string, int32_t>{{"prop", 3}}));

    engine::GameObject* loop = Asset("loop");
    AddSpot(loop, {loop});
    TemplateNeeds own;
    AddPlaceholderNeeds(*loop->transform(), 1, own);
    EXPECT_GE(ByName(own)["loop"], 1) << "counted, and the walk came back";
}
