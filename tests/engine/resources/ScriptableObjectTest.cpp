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

class Tuning : public engine::ScriptableObject {
public:
    int32_t lives = 3;
    float speed = 1.0f;
    BOOST_DESCRIBE_CLASS(Tuning, (), (lives, speed), (), ())
};
class HardTuning : public Tuning {};
class Unrelated : public engine::ScriptableObject {};

} // namespace

TEST(ScriptableObject, ListsLiveObjectsOfATypeInCreationOrder) {
    auto a = engine::ScriptableObject::CreateInstance<Tuning>("a");
    auto b = engine::ScriptableObject::CreateInstance<HardTuning>("b");
    auto other = engine::ScriptableObject::CreateInstance<Unrelated>("x");
    { auto gone = engine::ScriptableObject::CreateInstance<Tuning>("gone"); }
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
    const fs::path root = fs::temp_directory_path() / ("misc-so-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    std::ofstream(root / "Settings" / "Tuning.json") << R"({"lives":5})";
    std::ofstream(root / "Settings" / "Broken.json") << "{";
    const std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    engine::ScopedLogCapture log;

    std::shared_ptr<Tuning> tuning = engine::ScriptableObject::Load<Tuning>("Settings/Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->name(), "Tuning");
    EXPECT_EQ(tuning->lives, 5);
    EXPECT_EQ(tuning->speed, 1.0f); // the code default
    EXPECT_EQ(engine::ScriptableObject::Load<Tuning>("Settings/Missing"), nullptr);

    std::shared_ptr<Tuning> broken = engine::ScriptableObject::Load<Tuning>("Settings/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->lives, 3);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);

    engine::Resources::SetRoot(previous);
    fs::remove_all(root);
}
