/*
 * Checks how ScriptableObject instances are created, found while alive, and filled from JSON
 * assets. The first test works purely in memory. The two loading tests write real files under a
 * temporary folder, point the shared Resources root at it, load by paths relative to that root,
 * then restore the former root and delete the folder. Errors are observed through a log capture
 * opened before the loads.
 */
#include "engine/resources/ScriptableObject.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// lives and speed are listed as described members, which lets JSON keys be matched to them by
// name.
class Tuning : public engine::ScriptableObject {
public:
    int32_t lives = 3;
    float speed = 1.0f;
    BOOST_DESCRIBE_CLASS(Tuning, (), (lives, speed), (), ())
};
// A subclass that adds nothing, so a query for Tuning has to return derived instances as well.
class HardTuning : public Tuning {};
class Unrelated : public engine::ScriptableObject {};

} // namespace

TEST(ScriptableObject, ListsLiveObjectsOfATypeInCreationOrder) {
    auto a = engine::ScriptableObject::CreateInstance<Tuning>("a");
    auto b = engine::ScriptableObject::CreateInstance<HardTuning>("b");
    auto other = engine::ScriptableObject::CreateInstance<Unrelated>("x");
    { auto gone = engine::ScriptableObject::CreateInstance<Tuning>("gone"); }
    // The inner block held the sole shared_ptr to "gone", so that object has died by now. Creating
    // c afterwards shows that creation order survives a removal in the middle.
    auto c = engine::ScriptableObject::CreateInstance<Tuning>("c");

    std::vector<std::shared_ptr<Tuning>> all = engine::ScriptableObject::FindObjectsOfTypeAll<Tuning>();
    std::vector<std::string> names;
    for (const auto& t : all)
        names.push_back(t->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(engine::ScriptableObject::FindObjectsOfTypeAll<HardTuning>().size(), 1u);
}

TEST(ScriptableObject, LoadsDescribedFieldsFromTheResourceFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const fs::path root = fs::temp_directory_path() / ("misc-so-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    // speed is left out on purpose: it must keep its initializer while lives changes from 3 to 5.
    std::ofstream(root / "Settings" / "Tuning.json") << R"({"lives":5})";
    // An unclosed object, so the file exists but cannot be parsed.
    std::ofstream(root / "Settings" / "Broken.json") << "{";
    const std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    engine::ScopedLogCapture log;

    std::shared_ptr<Tuning> tuning = engine::ScriptableObject::Load<Tuning>("Settings/Tuning");
    ASSERT_NE(tuning, nullptr);
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(tuning->name(), "Tuning");
    EXPECT_EQ(tuning->lives, 5);
    EXPECT_EQ(tuning->speed, 1.0f); // the code default
    EXPECT_EQ(engine::ScriptableObject::Load<Tuning>("Settings/Missing"), nullptr);

    std::shared_ptr<Tuning> broken = engine::ScriptableObject::Load<Tuning>("Settings/Broken");
    // A file that cannot be parsed still gives an object holding the code defaults, unlike a
    // missing file, which gives null.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->lives, 3);
    // The capture also covers the load of "Settings/Missing", so the two failed loads together log
    // exactly one error.
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);

    engine::Resources::SetRoot(previous);
    fs::remove_all(root);
}

namespace {

// Assets of a base with a set-up step that sees its read fields.
class Card : public engine::ScriptableObject {
public:
    int32_t order = 0;
    std::string checked;
    // Copies order into text, so the hook's timing shows: had it run before the fields were read,
    // checked would say "order 0".
    void OnAfterDeserialize() override { checked = "order " + std::to_string(order); }
    BOOST_DESCRIBE_CLASS(Card, (), (order), (), ())
};
class BigCard : public Card {
public:
    int32_t size = 1;
    // Naming Card as a described base is what carries the inherited order field along; a.json sets
    // both order and size.
    BOOST_DESCRIBE_CLASS(BigCard, (Card), (size), (), ())
};

} // namespace

TEST(ScriptableObject, LoadsEveryTypedAssetOfABaseFromAFolderAndItsSubfolders) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("misc-so-all-" + std::to_string(::getpid()));
    fs::create_directories(root / "Cards" / "More");
    std::ofstream(root / "Cards" / "b.json") << R"({"type": "Card", "order": 2})";
    std::ofstream(root / "Cards" / "a.json") << R"({"type": "BigCard", "order": 1, "size": 3})";
    std::ofstream(root / "Cards" / "More" / "c.json") << R"({"type": "Card", "order": 3})";
    std::ofstream(root / "Cards" / "unknown.json") << R"({"type": "Nothing"})";
    std::ofstream(root / "Cards" / "untyped.json") << R"({"order": 9})";
    std::ofstream(root / "Cards" / "notes.txt") << "not an asset";
    // A registered type that is not a Card, so LoadAll<Card> has to leave it out of its result.
    std::ofstream(root / "Cards" / "tuning.json") << R"({"type": "Tuning", "lives": 1})";
    const std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    // The registered string is what the "type" key in a file is matched against, so registration
    // has to come before the load.
    engine::ScriptableObject::RegisterType<Card>("Card");
    engine::ScriptableObject::RegisterType<BigCard>("BigCard");
    engine::ScriptableObject::RegisterType<Tuning>("Tuning");
    engine::ScopedLogCapture log;

    const std::vector<std::shared_ptr<Card>> cards = engine::Resources::LoadAll<Card>("Cards");
    std::vector<std::string> seen;
    for (const auto& card : cards)
        seen.push_back(card->name() + " " + card->checked);
    // The files were written in the order b, a, c, so this is not write order. It agrees with
    // comparing paths byte by byte, where the 'M' of "More" (77) comes before 'a' (97).
    EXPECT_EQ(seen, (std::vector<std::string>{"c order 3", "a order 1", "b order 2"}));
    ASSERT_EQ(cards.size(), 3u);
    // The static type is Card; the cast shows that a.json's "type" chose the derived class.
    auto big = std::dynamic_pointer_cast<BigCard>(cards[1]);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->size, 3);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"Cards/unknown\" names no known asset type (\"Nothing\")"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"Cards/untyped\" names no known asset type"));

    // One object per path, kept with what was changed in it, until everything is unloaded.
    cards[0]->order = 30;
    // Pointer equality: a second folder load, and a load by single path below, return the same
    // object instead of reading the file again.
    EXPECT_EQ(engine::Resources::LoadAll<Card>("Cards")[0], cards[0]);
    EXPECT_EQ(engine::Resources::LoadAsset("Cards/More/c"), cards[0]);
    EXPECT_TRUE(engine::Resources::LoadAll<Card>("Missing").empty());
    EXPECT_TRUE(engine::Resources::LoadAll<Card>("../Cards").empty());
    engine::Resources::UnloadAll();
    // After unloading, the file is read afresh, so order is 3 again and the 30 set above is gone.
    EXPECT_EQ(engine::Resources::LoadAll<Card>("Cards")[0]->order, 3);

    engine::Resources::SetRoot(previous);
    fs::remove_all(root);
}
