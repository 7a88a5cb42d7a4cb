// The report's schema and the check every report the tests read goes through: the
// check refuses what the schema does not allow, and the schema says what each key is.
#include "ReportSchema.h"
#include "app/session/HeadlessSession.h"
#include "engine/resources/Json.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Text that does not parse records a failure but does not end the test: the caller goes on with a
// default JsonValue, so an empty optional is never dereferenced.
engine::JsonValue Parsed(const std::string& text) {
    std::optional<engine::JsonValue> value = engine::Json::Parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : engine::JsonValue();
}

// A schema in the report's style: a nested object, an optional key, a nullable one,
// a map of counts and a list of a defined record.
const char* const kSchema = R"({
  "$defs": {"row": {"type": "object", "description": "a row",
                    "properties": {"name": {"type": "string", "description": "its name"}},
                    "required": ["name"], "additionalProperties": false}},
  "type": "object",
  "properties": {
    "version": {"type": "integer", "const": 2, "description": "layout"},
    "share": {"type": "number", "description": "a share"},
    "why": {"type": ["string", "null"], "description": "a reason or null"},
    "counts": {"type": "object", "description": "by kind", "additionalProperties": {"type": "integer"}},
    "rows": {"type": "array", "description": "rows", "items": {"$ref": "#/$defs/row"}},
    "extra": {"type": "boolean", "description": "only with an option"}
  },
  "required": ["version", "share", "why", "counts", "rows"],
  "additionalProperties": false
})";

// Has one count and one row, so the check goes through both the "additionalProperties" schema and
// the "$ref" to the row record. "extra" is left out, which is allowed because "required" does not
// list it.
const char* const kValid =
    R"({"version": 2, "share": 0.5, "why": null, "counts": {"Mission": 3}, "rows": [{"name": "a"}]})";

// A null problem marks a report that must meet the schema.
struct Case {
    const char* report;
    const char* problem; // a part of the one problem expected
};

TEST(ReportSchemaCheck, FindsEachDepartureFromTheSchemaAtItsPath) {
    // SchemaCheck holds a reference to its root, not a copy, so the schema stays in a local that
    // outlives the checks.
    const engine::JsonValue schema = Parsed(kSchema);
    const Case cases[] = {
        {R"({"version": 2, "share": 1, "why": "x", "counts": {}, "rows": [], "extra": true})", nullptr},
        {R"({"version": 2, "share": 0.5, "why": null, "counts": {}, "rows": [], "new": 1})",
         "report: the key \"new\" is not in the schema"},
        {R"({"version": 2, "why": null, "counts": {}, "rows": []})", "report: the required key \"share\" is missing"},
        {R"({"version": 2.5, "share": 0.5, "why": null, "counts": {}, "rows": []})",
         "report.version: number where the schema wants integer"},
        {R"({"version": 1, "share": 0.5, "why": null, "counts": {}, "rows": []})",
         "report.version: 1 where the schema wants 2"},
        {R"({"version": 2, "share": "0.5", "why": null, "counts": {}, "rows": []})",
         "report.share: string where the schema wants number"},
        {R"({"version": 2, "share": 0.5, "why": 3, "counts": {}, "rows": []})",
         "report.why: number where the schema wants string or null"},
        {R"({"version": 2, "share": 0.5, "why": null, "counts": {"Mission": true}, "rows": []})",
         "report.counts.Mission: bool"},
        {R"({"version": 2, "share": 0.5, "why": null, "counts": {}, "rows": [{"name": "a"}, {"name": "b", "x": 1}]})",
         "report.rows[1]: the key \"x\" is not in the schema"},
        {R"({"version": 2, "share": 0.5, "why": null, "counts": {}, "rows": [{}]})",
         "report.rows[0]: the required key \"name\" is missing"},
        {R"([1])", "report: array where the schema wants object"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = runnertest::SchemaCheck(schema).Problems(Parsed(c.report));
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.report << ": " << (problems.empty() ? "" : problems.front());
            continue;
        }
        // Ends the test on a wrong count, so front() below is never called on an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.report << (problems.empty() ? "" : ": " + problems.front());
        // A substring is enough: "report.counts.Mission: bool" matches the start of a message that
        // goes on to name the wanted type.
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
    }
    EXPECT_TRUE(runnertest::SchemaCheck(schema).Problems(Parsed(kValid)).empty());
}

// The value -1 is an integer, so "type" is met and the one problem left is the keyword "minimum".
// Check walks the schema along with the value, so a rule's keywords are looked at only when the
// report has that member; "n" must be present here.
TEST(ReportSchemaCheck, RefusesASchemaThatSaysMoreThanItChecks) {
    const engine::JsonValue schema =
        Parsed(R"({"type": "object", "properties": {"n": {"type": "integer", "minimum": 0}}, "required": ["n"]})");
    const std::vector<std::string> problems = runnertest::SchemaCheck(schema).Problems(Parsed(R"({"n": -1})"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("\"minimum\" is not checked"), std::string::npos) << problems.front();

    // This root has no "$defs", so Resolve records the problem and returns null, and Check leaves
    // the value 1 unchecked instead of adding a second problem.
    const engine::JsonValue dangling = Parsed(R"({"type": "object", "properties": {"n": {"$ref": "#/$defs/gone"}}})");
    const std::vector<std::string> lost = runnertest::SchemaCheck(dangling).Problems(Parsed(R"({"n": 1})"));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_NE(lost.front().find("leads nowhere"), std::string::npos) << lost.front();
}

// Every object of the report's schema: its keys each with a type (or a defined record)
// and a one-line description, its required keys among them, unknown keys refused.
void ExpectDescribed(const engine::JsonValue& rules, const std::string& path, std::set<std::string>& problems) {
    // Recurses through the schema itself, with no report involved. A "$ref" is not followed, since
    // records are visited under "$defs"; a record that refers to itself therefore cannot cause
    // endless recursion.
    const engine::JsonObject* object = rules.GetObject();
    if (!object) return;
    const engine::JsonValue* properties = object->Find("properties");
    if (properties && properties->GetObject()) {
        // Only a literal false passes: a missing "additionalProperties" or a schema in its place
        // is reported for an object that lists its properties. A map such as "counts" has no
        // "properties" and skips this block.
        const engine::JsonValue* others = object->Find("additionalProperties");
        if (!others || !others->IsBool() || *others->GetBool())
            problems.insert(path + ": unknown keys are not refused");
        for (const auto& [name, rule] : *properties->GetObject()) {
            const engine::JsonObject* key = rule.GetObject();
            const bool defined = key && key->Contains("$ref");
            if (!defined && (!key || !key->Contains("type"))) problems.insert(path + "." + name + ": no type");
            const engine::JsonValue* text = key ? key->Find("description") : nullptr;
            // A key that is a "$ref" needs no text of its own, because the description is asked of
            // the record in "$defs".
            if (!defined && (!text || !text->GetString() || text->GetString()->empty() ||
                             text->GetString()->find('\n') != std::string::npos))
                problems.insert(path + "." + name + ": no one-line description");
            ExpectDescribed(rule, path + "." + name, problems);
        }
        // A required name outside "properties" could never be satisfied when unknown keys are
        // refused: leaving it out is a missing key, and writing it is an unknown one.
        for (const std::string& name : runnertest::Names(object->Find("required")))
            if (!properties->GetObject()->Contains(name))
                problems.insert(path + ": required \"" + name + "\" is no key");
    }
    // The slash keeps these steps apart from keys, as in "report.rows/items". An
    // "additionalProperties" of false is no object, so the call returns at once.
    for (const char* nested : {"items", "additionalProperties"})
        if (const engine::JsonValue* inner = object->Find(nested))
            ExpectDescribed(*inner, path + "/" + nested, problems);
    // Paths start afresh at the record's name, so a fault in a row's key reads "$defs.row.name"
    // wherever the record is used.
    if (const engine::JsonValue* defs = object->Find("$defs"); defs && defs->GetObject())
        for (const auto& [name, rule] : *defs->GetObject()) {
            const engine::JsonValue* text = rule.Find("description");
            if (!text || !text->GetString()) problems.insert("$defs." + name + ": no description");
            ExpectDescribed(rule, "$defs." + name, problems);
        }
}

TEST(ReportSchema, DescribesEveryKeyAndCarriesTheProgramsFormatVersion) {
    const std::optional<engine::JsonValue>& schema = runnertest::ReportSchema();
    // Stops before the dereference below; ReportSchema has already recorded a failure naming the
    // file.
    ASSERT_TRUE(schema);
    std::set<std::string> problems;
    ExpectDescribed(*schema, "report", problems);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    const engine::JsonValue* properties = schema->Find("properties");
    const engine::JsonValue* version = properties ? properties->Find("formatVersion") : nullptr;
    ASSERT_TRUE(version && version->Find("const"));
    // Ties the schema's "const" to the program's constant, so changing one without the other fails
    // here.
    EXPECT_EQ(version->Find("const")->GetInt64(), HeadlessSession::kReportFormatVersion)
        << "a report of the program's format meets the schema";
}

} // namespace
