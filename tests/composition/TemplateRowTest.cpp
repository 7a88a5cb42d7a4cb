#include "composition/TemplateRow.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order the row asks the templates for their paths, on registering and on taking out.
std::vector<std::string>& Asked() {
    static std::vector<std::string> asked;
    return asked;
}

// The letter makes each instance a separate type with its own path: Recorded<'A'> logs "A" and
// returns "Prefabs/TemplateRowA".
template <char Name>
struct Recorded {
    static std::string TemplatePath() {
        Asked().push_back(std::string(1, Name));
        return std::string("Prefabs/TemplateRow") + Name;
    }
    static void BuildTemplate(engine::GameObject&) {}
};

constexpr CompositionRoot::When kAtStart{CompositionRoot::Stage::ProcessStart, {}};

TEST(TemplateRow, RegistersInTheOrderWrittenAndTakesOutInReverse) {
    struct Case {
        const char* name;
        CompositionRoot::Row row;
        std::vector<std::string> registered, removed;
    };
    const std::vector<Case> cases = {
        {"one template", TemplateRow<Recorded<'A'>>("a template", "A", kAtStart), {"A"}, {"A"}},
        {"two templates",
         TemplateRow<Recorded<'A'>, Recorded<'B'>>("two templates", "A, B", kAtStart),
         {"A", "B"},
         {"B", "A"}},
        {"four templates",
         TemplateRow<Recorded<'A'>, Recorded<'B'>, Recorded<'C'>, Recorded<'D'>>("four templates", "A, B, C, D",
                                                                                 kAtStart),
         {"A", "B", "C", "D"},
         {"D", "C", "B", "A"}},
    };
    for (const Case& c : cases) {
        // The log is shared by the cases, so it is emptied before each step. The exact comparison
        // also fails if a template is asked twice: "A, B" must log A, B here and B, A on removal.
        Asked().clear();
        c.row.install();
        EXPECT_EQ(Asked(), c.registered) << c.name;
        for (const std::string& name : c.registered)
            EXPECT_TRUE(engine::Resources::HasTemplate("Prefabs/TemplateRow" + name)) << c.name << ": " << name;

        Asked().clear();
        c.row.remove();
        EXPECT_EQ(Asked(), c.removed) << c.name;
        for (const std::string& name : c.registered)
            EXPECT_FALSE(engine::Resources::HasTemplate("Prefabs/TemplateRow" + name)) << c.name << ": " << name;
    }
}

} // namespace
