#pragma once
#include "RunnerProcess.h"
#include "engine/resources/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace runnertest {

// A check of a JSON value against the part of JSON Schema the report's schema uses:
// "type" (one name or a list), "const", "properties", "required",
// "additionalProperties" (false, or a schema every other member must meet), "items"
// and "$ref" into the root's "$defs". Its problems, each at its path ("runs[0].visit");
// none when the value meets the schema. A keyword it does not know is a problem too,
// so the schema cannot say more than is checked.
class SchemaCheck {
public:
    explicit SchemaCheck(const engine::JsonValue& root) : m_root(root) {}

    std::vector<std::string> Problems(const engine::JsonValue& value) {
        m_problems.clear();
        Check(m_root, value, "report", 0);
        return m_problems;
    }

private:
    static bool HasType(const engine::JsonValue& value, const std::string& name) {
        if (name == "null") return value.IsNull();
        if (name == "boolean") return value.IsBool();
        if (name == "integer") return value.IsInteger();
        if (name == "number") return value.IsNumber();
        if (name == "string") return value.IsString();
        if (name == "array") return value.IsArray();
        if (name == "object") return value.IsObject();
        return false;
    }

    const engine::JsonValue* Resolve(const std::string& ref, const std::string& path) {
        static const std::string prefix = "#/$defs/";
        const engine::JsonObject* root = m_root.GetObject();
        const engine::JsonValue* defs = root ? root->Find("$defs") : nullptr;
        const engine::JsonValue* target = ref.rfind(prefix, 0) == 0 && defs && defs->GetObject()
                                              ? defs->GetObject()->Find(ref.substr(prefix.size()))
                                              : nullptr;
        if (!target) m_problems.push_back(path + ": the schema's $ref \"" + ref + "\" leads nowhere");
        return target;
    }

    void Check(const engine::JsonValue& schema, const engine::JsonValue& value, const std::string& path, int depth) {
        const engine::JsonObject* rules = schema.GetObject();
        if (!rules || depth > 32) {
            m_problems.push_back(path + ": the schema here is no object");
            return;
        }
        if (const engine::JsonValue* ref = rules->Find("$ref")) {
            const engine::JsonValue* target = ref->GetString() ? Resolve(*ref->GetString(), path) : nullptr;
            if (target) Check(*target, value, path, depth + 1);
            return;
        }
        for (const auto& [keyword, unused] : *rules)
            if (keyword != "type" && keyword != "const" && keyword != "properties" && keyword != "required" &&
                keyword != "additionalProperties" && keyword != "items" && keyword != "description" &&
                keyword != "title" && keyword != "$schema" && keyword != "$id" && keyword != "$defs")
                m_problems.push_back(path + ": the schema's keyword \"" + keyword + "\" is not checked");
        if (const engine::JsonValue* type = rules->Find("type")) {
            std::vector<std::string> names;
            if (type->GetString()) names.push_back(*type->GetString());
            for (const std::string& name : Names(type))
                if (type->IsArray()) names.push_back(name);
            bool met = false;
            std::string wanted;
            for (const std::string& name : names) {
                met = met || HasType(value, name);
                wanted += (wanted.empty() ? "" : " or ") + name;
            }
            if (!met) {
                m_problems.push_back(path + ": " + engine::JsonTypeName(value.type()) + " where the schema wants " +
                                     wanted);
                return;
            }
        }
        if (const engine::JsonValue* expected = rules->Find("const"); expected && !(*expected == value))
            m_problems.push_back(path + ": " + engine::Json::Write(value) + " where the schema wants " +
                                 engine::Json::Write(*expected));
        if (const engine::JsonObject* object = value.GetObject()) {
            const engine::JsonValue* properties = rules->Find("properties");
            const engine::JsonObject* known = properties ? properties->GetObject() : nullptr;
            for (const std::string& name : Names(rules->Find("required")))
                if (!object->Contains(name))
                    m_problems.push_back(path + ": the required key \"" + name + "\" is missing");
            const engine::JsonValue* others = rules->Find("additionalProperties");
            for (const auto& [name, member] : *object) {
                const engine::JsonValue* rule = known ? known->Find(name) : nullptr;
                if (rule)
                    Check(*rule, member, path + "." + name, depth + 1);
                else if (others && others->IsBool() && !*others->GetBool())
                    m_problems.push_back(path + ": the key \"" + name + "\" is not in the schema");
                else if (others && others->IsObject())
                    Check(*others, member, path + "." + name, depth + 1);
            }
        }
        if (const engine::JsonValue::Array* array = value.GetArray())
            if (const engine::JsonValue* items = rules->Find("items"))
                for (size_t i = 0; i < array->size(); ++i)
                    Check(*items, (*array)[i], path + "[" + std::to_string(i) + "]", depth + 1);
    }

    const engine::JsonValue& m_root;
    std::vector<std::string> m_problems;
};

// The report schema kept beside the documentation; none (with a failure) when it does
// not read.
inline const std::optional<engine::JsonValue>& ReportSchema() {
    static const std::optional<engine::JsonValue> schema = [] {
        std::optional<engine::JsonValue> parsed = engine::Json::Parse(ReadText(RUNNER_REPORT_SCHEMA));
        return parsed;
    }();
    if (!schema) ADD_FAILURE() << "the report schema " << RUNNER_REPORT_SCHEMA << " does not read as JSON";
    return schema;
}

// A report the program wrote that is JSON but does not meet the schema fails the test
// that reads it (one that is no JSON is left to the test, which may expect that).
inline void ExpectMeetsReportSchema(const std::string& text, const std::string& where) {
    const std::optional<engine::JsonValue> report = engine::Json::Parse(text);
    const std::optional<engine::JsonValue>& schema = ReportSchema();
    if (!report || !schema) return;
    std::string listed;
    for (const std::string& problem : SchemaCheck(*schema).Problems(*report))
        listed += "\n  " + problem;
    if (!listed.empty()) ADD_FAILURE() << where << " does not meet the report schema:" << listed;
}

// A report file read as ReadText does, checked against the schema.
inline std::string ReadReport(const std::filesystem::path& file) {
    std::string text = ReadText(file);
    ExpectMeetsReportSchema(text, file.string());
    return text;
}

} // namespace runnertest
