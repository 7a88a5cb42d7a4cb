/*
 * Cross-checks the mission tables and returns what it finds as lines of text, an empty list when
 * nothing was found. Four passes run one after another over the same read-only tables and append
 * to one shared list, so a finding in one pass does not stop the next. Two of them compare
 * enumerator names as strings, which makes the spelling of MissionType and MissionTarget part of
 * the rules: renaming an enumerator on one side alone can produce findings.
 */
#include "progression/missions/MissionsValidation.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace {

constexpr std::string_view kSingleRunSuffix = "SingleRun";

std::string NameOf(MissionType type) {
    // The fallback "?" keeps a value without a described enumerator printable.
    return boost::describe::enum_to_string(type, "?");
}

std::string NameOf(MissionTarget target) {
    return boost::describe::enum_to_string(target, "?");
}

std::string Describe(const MissionTemplate& t) {
    return "MissionTemplate(missionTarget: " + NameOf(t.missionTarget) +
           ", singleRun: " + (t.singleRun ? "true" : "false") +
           ", completeIfLess: " + (t.completeIfLess ? "true" : "false") +
           ", completeIfEqual: " + (t.completeIfEqual ? "true" : "false") +
           ", resetDuringRun: " + (t.resetDuringRun ? "true" : "false") + ")";
}

void FindMissingTemplates(const MissionTables& tables, std::vector<std::string>& findings) {
    // Visits the described enumerators, so a type added to the enum's description is checked here
    // without a list to maintain.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<MissionType>>([&](auto e) {
        if (!tables.templates.contains(e.value))
            findings.push_back("MissionType " + std::string(e.name) + " is missing from MissionTemplates array");
    });
}

void FindFlagFaults(const MissionTables& tables, std::vector<std::string>& findings) {
    for (const auto& [type, t] : tables.templates) {
        const std::string kind = NameOf(type);
        if (t.completeIfLess && !t.singleRun)
            findings.push_back("completeIfLess misisons needs to be singlerun, " + kind + " " + Describe(t));
        // A type named differently from its target is taken to be the single-run variant and must
        // carry the flag. The reverse is not reported: equal names with singleRun set pass.
        if (NameOf(t.missionTarget) != kind && !t.singleRun)
            findings.push_back("naming convension error or forgot to ass the single run bool:" + kind);
    }
}

void FindNameFaults(const MissionTables& tables, std::vector<std::string>& findings) {
    for (const auto& [type, t] : tables.templates) {
        const std::string kind = NameOf(type);
        const std::string target = NameOf(t.missionTarget);
        if (kind == target) continue;
        // Cuts nine characters, the length of the suffix, off the end: a type XSingleRun with
        // target X leaves X and passes. A shorter name gives an empty stem, which matches no
        // target name and is reported. The view points into kind, which must outlive it.
        const std::string_view stem = kind.size() >= kSingleRunSuffix.size()
                                          ? std::string_view(kind).substr(0, kind.size() - kSingleRunSuffix.size())
                                          : std::string_view();
        if (stem != target)
            findings.push_back("missions target and mission type confict in missionTemplates Key: " + kind);
    }
}

void FindMissingTexts(const MissionTables& tables, const std::vector<std::vector<Mission>>& sets,
                      std::string_view prefix, const std::function<bool(std::string_view)>& hasText,
                      std::vector<std::string>& findings) {
    // An unset key counts as missing text, and hasText is not asked about it.
    const auto present = [&](const std::optional<std::string>& key) { return key && hasText(*key); };
    for (const auto& set : sets) {
        for (const Mission& mission : set) {
            const auto found = tables.templates.find(mission.type);
            // Without a template there are no keys to look up; FindMissingTemplates covers the
            // absent type.
            if (found == tables.templates.end()) continue;
            const MissionTemplate& t = found->second;
            // One missing text is enough, and several still give one finding per mission; a type
            // used in several sets is listed once for each use.
            if (!present(t.description) || !present(t.descriptionSingle) || !present(t.ultraShortDescription) ||
                !present(t.ultraShortDescriptionSingle))
                findings.push_back(std::string(prefix) + NameOf(mission.type));
        }
    }
}

} // namespace

std::vector<std::string> FindMissionTableFaults(const MissionTables& tables,
                                                const std::function<bool(std::string_view key)>& hasText) {
    std::vector<std::string> findings;
    FindMissingTemplates(tables, findings);
    FindFlagFaults(tables, findings);
    FindNameFaults(tables, findings);
    FindMissingTexts(tables, tables.repeatable, "no description for repeatableMission: ", hasText, findings);
    FindMissingTexts(tables, tables.storyline, "no description for missions: ", hasText, findings);
    return findings;
}
