/*
 * Checks the census, which records by class name which components were created, which of their
 * listed references were ever set, and which child lookups never succeeded. The fixture clears and
 * enables it before each test, because only what happens while it is on is counted. Each test then
 * builds objects, may run frames so that a periodic look takes place, and reads the totals with
 * Take. Templates made with CreateAsset serve as the contrast to live objects and copies.
 */
#include "engine/scene/Census.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace censustest {

// Described so that the census can look inside list elements; its field is reported as
// "::slots[].target".
struct Slot {
    Ref<GameObject> target;
};
BOOST_DESCRIBE_STRUCT(Slot, (), (target))

class Watched : public Behaviour {
public:
    // The fields cover the shapes a reference can take: direct, in a list, optional, inside a list
    // of structs, and a shared asset.
    Ref<GameObject> single;
    std::vector<Ref<GameObject>> list;
    std::optional<Ref<GameObject>> maybe;
    std::vector<Slot> slots;
    std::shared_ptr<AudioClip> clip;

    // The names listed here become the ends of the reported entries, as in
    // "censustest::Watched::single".
    ENGINE_REFERENCES(Watched, single, list, maybe, slots, clip);
};
ENGINE_REMAP_REFERENCES(Watched, Behaviour)

class Plain : public Behaviour {};
// Needs its own class because counting goes by class name: a live Plain elsewhere in the test
// would hide whether the template was counted.
class OnlyOnATemplate : public Behaviour {};

} // namespace censustest

using censustest::OnlyOnATemplate;
using censustest::Plain;
using censustest::Watched;

class CensusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        census::ResetForTests();
        census::Enable();
    }
    void TearDown() override {
        // The reset also switches the census off, so objects destroyed by the base teardown are
        // not looked at.
        census::ResetForTests();
        EngineTest::TearDown();
    }
    // Compares whole entries, so "::slots" is not satisfied by "::slots[].target".
    static bool Holds(const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
};

TEST_F(CensusTest, AComponentCountsOnALiveObjectOrACopyNeverOnATemplateAlone) {
    GameObject::Create("live")->AddComponent<Plain>();
    GameObject* prefab = GameObject::CreateAsset("prefab");
    prefab->AddComponent<OnlyOnATemplate>();
    prefab->AddComponent<Watched>();
    GameObject* other = GameObject::CreateAsset("other");
    other->AddComponent<Watched>();
    // This copy is what makes Watched count; the Watched on prefab alone would not.
    Instantiate(other);

    const census::Result seen = census::Take();
    EXPECT_TRUE(Holds(seen.created, "censustest::Plain"));
    EXPECT_TRUE(Holds(seen.created, "censustest::Watched")) << "made by copying a template";
    EXPECT_FALSE(Holds(seen.created, "censustest::OnlyOnATemplate"));
}

TEST_F(CensusTest, AListedReferenceIsEmptyOnlyWhenNoCreatedComponentEverHeldIt) {
    GameObject* part = GameObject::Create("part");
    Watched* first = GameObject::Create("first")->AddComponent<Watched>();
    Watched* second = GameObject::Create("second")->AddComponent<Watched>();
    first->single = part;
    // One non-null element is enough for the list to count as set, even with a null before it.
    second->list = {nullptr, part};
    // The second slot's target sets two entries, "::slots" and "::slots[].target", although the
    // first slot is empty.
    first->slots = {censustest::Slot{}, censustest::Slot{part}};
    second->clip = std::make_shared<AudioClip>("tap", 22050);
    // Held in a frame between the looks and then dropped: it was set.
    second->maybe = Ref<GameObject>(part);
    // Running this many frames makes a look fall while maybe is still held. Without it, Take would
    // find only the emptied optional.
    Frames(census::kFramesBetweenLooks);
    second->maybe.reset();

    const census::Result seen = census::Take();
    for (const char* set : {"::single", "::list", "::slots", "::slots[].target", "::clip", "::maybe"})
        EXPECT_TRUE(Holds(seen.setReferences, std::string("censustest::Watched") + set)) << set;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(seen.emptyReferences.empty()) << seen.emptyReferences.front();
}

TEST_F(CensusTest, AReferenceNeverHeldIsReportedAndOneHeldOnlyByAComponentThatWentIsNot) {
    GameObject* part = GameObject::Create("part");
    GameObject::Create("kept")->AddComponent<Watched>();
    GameObject* going = GameObject::Create("going");
    going->AddComponent<Watched>()->single = part;
    // No frame has run since single was set, so the destruction itself is the moment at which the
    // value can be seen.
    DestroyImmediate(going);

    const census::Result seen = census::Take();
    EXPECT_TRUE(Holds(seen.setReferences, "censustest::Watched::single")) << "looked at as it went";
    // single is missing from this list because results are merged per class: "kept" never held it,
    // but "going" did.
    for (const char* empty : {"::list", "::maybe", "::slots", "::clip"})
        EXPECT_TRUE(Holds(seen.emptyReferences, std::string("censustest::Watched") + empty)) << empty;
}

TEST_F(CensusTest, ALookupThatNeverFindsItsObjectIsReportedByItsPlace) {
    GameObject* prefab = GameObject::CreateAsset("Popup");
    GameObject* panel = GameObject::CreateAsset("Panel");
    panel->transform()->SetParent(prefab->transform(), false);
    EXPECT_EQ(prefab->transform()->Find("Missing"), nullptr) << "a template's own lookups are not counted";
    GameObject* copy = Instantiate(prefab);
    Transform* copiedPanel = copy->transform()->Find("Panel");
    ASSERT_NE(copiedPanel, nullptr);
    EXPECT_EQ(copiedPanel->Find("Title/Label"), nullptr);
    // Missing in one copy, there in another: the template may hold it.
    EXPECT_EQ(copy->transform()->Find("Sometimes"), nullptr);
    // The second copy of the same template finds "Sometimes", which cancels the failure noted for
    // the first.
    GameObject* other = Instantiate(prefab);
    GameObject::Create("Sometimes")->transform()->SetParent(other->transform(), false);
    EXPECT_NE(other->transform()->Find("Sometimes"), nullptr);

    const census::Result seen = census::Take();
    // The place is given by template names, without "(Clone)", so all copies share one entry.
    // Exact equality also shows that "Missing" and "Sometimes" were left out.
    EXPECT_EQ(seen.failedLookups, std::vector<std::string>{"Popup/Panel: Title/Label"});
}

TEST_F(CensusTest, NothingIsCountedWhileTheCensusIsOff) {
    // Turns off what SetUp had enabled, before anything is created.
    census::ResetForTests();
    GameObject* live = GameObject::Create("live");
    live->AddComponent<Plain>();
    EXPECT_EQ(live->transform()->Find("nothing"), nullptr);
    // The live object still exists here, yet its component stays uncounted: creation is noted when
    // it happens, not gathered later.
    census::Enable();
    const census::Result seen = census::Take();
    EXPECT_FALSE(Holds(seen.created, "censustest::Plain"));
    EXPECT_TRUE(seen.failedLookups.empty());
}
