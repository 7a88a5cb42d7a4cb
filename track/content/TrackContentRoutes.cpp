// Sections, routes and the route manager.
#include "track/builders/DefaultRouteBuilder.h"
#include "track/builders/DeterministicRouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/content/TrackContentBuilder.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/DeterministicRoute.h"
#include "track/routes/RouteManager.h"
#include "track/sections/RouteSection.h"
#include "track/sections/RouteSectionGroup.h"

#include <algorithm>
#include <limits>

namespace {

// Upper bound for the weights of chunks in a section, middle sections in a route and sections in a
// group. Zero is accepted, and an entry without a weight gets 1.
constexpr int32_t kMaxWeight = 1000;
// Half the int32_t maximum, so two values at this bound still add up without overflow: 1073741823
// + 1073741823 = 2147483646.
constexpr int32_t kMaxZ = std::numeric_limits<int32_t>::max() / 2;

} // namespace

// Turns the name held by a node into the chunk registered under it, so chunks must be in m_content
// before sections are filled. Callers use the result unchecked and count on Fail not returning.
RouteChunk* TrackContentBuilder::FindChunk(const ContentNode& node) const {
    const std::string name = node.AsString();
    RouteChunk* chunk = m_content.Chunk(name);
    if (!chunk) node.Fail("no chunk named '" + name + "'");
    return chunk;
}

// The counterpart of FindChunk for sections, used by repeat rules and by routes. It can only find
// names that the first loop of BuildSections has registered. Fail is called on the referring node,
// so the error belongs to the place that used the name, not to the section list.
RouteSection* TrackContentBuilder::FindSection(const ContentNode& node) const {
    const std::string name = node.AsString();
    RouteSection* section = m_content.Section(name);
    if (!section) node.Fail("no section named '" + name + "'");
    return section;
}

// ---- sections

void TrackContentBuilder::BuildSections(const ContentNode& file) {
    file.ExpectObject({"sections"});
    const std::vector<ContentNode> nodes = file.Require("sections").Items();
    // Every section first: repeat rules name other sections.
    for (const ContentNode& node : nodes) {
        node.ExpectObject({"name", "zMinimum", "zMaximum", "minSpawnOrder", "repeat", "middleChunks", "start", "mid",
                           "end", "allowedEnvironmentKinds", "forcedEnvironmentKinds"});
        const std::string name = node.RequireString("name");
        // Tested before NewAsset, so a duplicate is reported without creating a second asset of
        // that name.
        if (m_content._sections.contains(name)) node.Require("name").Fail("a second section named '" + name + "'");
        engine::GameObject* root = m_content.NewAsset(name);
        m_content._sections.emplace(name, root->AddComponent<RouteSection>());
    }
    // Second pass, when each name in the file is registered. A doNotSpawnAfter list may therefore
    // name a section that stands later in the file, and the lookup here finds what the first loop
    // stored.
    for (const ContentNode& node : nodes)
        FillSection(node, *m_content.Section(node.RequireString("name")));
}

void TrackContentBuilder::FillSection(const ContentNode& node, RouteSection& section) {
    // The numbers after the key are the default, the lowest and the highest value; Int calls
    // further down follow the same order.
    const int32_t zMinimum = node.Int("zMinimum", 0, 0, kMaxZ);
    const std::optional<ContentNode> zMaximum = node.Member("zMaximum");
    // The flag says whether an upper limit exists; without one the 0 is only a filler and not a
    // limit. A given zMaximum has zMinimum as its lower bound, so the two may be equal but not
    // reversed.
    section.SetZLimits(zMinimum, zMaximum.has_value(), zMaximum ? zMaximum->AsInt(zMinimum, kMaxZ) : 0);
    section.SetMinSpawnOrder(node.Int("minSpawnOrder", 0, 0, 1000));
    section.SetLimitedAllowedEnvironmentKinds(ParseKinds(node, "allowedEnvironmentKinds"));
    section.SetForcedEnvironmentKinds(ParseKinds(node, "forcedEnvironmentKinds"));

    // Without a middleChunks member the section gets a limited count of exactly one middle chunk.
    // These locals are also needed further down for the lengths.
    bool limited = true;
    int32_t minimum = 1, maximum = 1;
    if (std::optional<ContentNode> middle = node.Member("middleChunks")) {
        middle->ExpectObject({"limited", "min", "max"});
        limited = middle->Bool("limited", true);
        minimum = middle->Int("min", 1, 0, 100);
        // The maximum starts from the minimum, both as default and as lower bound, so the range
        // cannot be reversed. With only "min": 3 the count is 3 to 3; with only "max": 5 it is 1
        // to 5.
        maximum = middle->Int("max", minimum, minimum, 100);
    }
    section.SetMiddleChunkCount(limited, minimum, maximum);

    // Taken by reference, so the assignments below change the section's own configuration. Without
    // a repeat member it keeps the values it already has; an empty repeat object instead sets 1
    // section and distance 0.
    RouteSection::RepeatConfiguration& repeat = section.GetRepeatConfiguration();
    if (std::optional<ContentNode> rules = node.Member("repeat")) {
        rules->ExpectObject({"sectionsBetweenRepeats", "distanceBetweenRepeats", "doNotSpawnAfter"});
        repeat._sectionsBetweenRepeats = rules->Int("sectionsBetweenRepeats", 1, 0, 100);
        repeat._distanceBetweenRepeats = rules->Int("distanceBetweenRepeats", 0, 0, kMaxZ);
        for (const ContentNode& other : rules->ItemsOf("doNotSpawnAfter"))
            repeat._doNotSpawnAfter.emplace_back(FindSection(other));
    }
    // Runs after the rules are filled in, and also for sections that have no repeat member.
    repeat.Validate(section);

    using Part = WeightRandomizedRouteChunkContainter& (RouteSection::*)();
    // Pairs each key with the accessor of its container, so one loop can fill all three parts. The
    // key serves both to read the entries and as the container's name.
    const std::pair<std::string_view, Part> parts[] = {
        {"start", &RouteSection::StartChunks}, {"mid", &RouteSection::MidChunks}, {"end", &RouteSection::EndChunks}};
    for (const auto& [key, part] : parts) {
        WeightRandomizedRouteChunkContainter& container = (section.*part)();
        container.Name = std::string(key);
        for (const ContentNode& entry : node.ItemsOf(key)) {
            entry.ExpectObject({"chunk", "weight"});
            container.Add(FindChunk(entry.Require("chunk")), entry.Int("weight", 1, 0, kMaxWeight));
        }
    }
    // One filled part is enough; only a section with all three empty is rejected. This has to come
    // after the loop that fills the containers.
    if (section.StartChunks().IsEmpty() && section.MidChunks().IsEmpty() && section.EndChunks().IsEmpty())
        node.Fail("a section needs chunks in its start, mid or end part");
    // The lengths a laying of the section spans, from its parts and middle count.
    const int32_t fixed = section.StartChunks().GetMinLength() + section.EndChunks().GetMinLength();
    const int32_t fixedMax = section.StartChunks().GetMaxLength() + section.EndChunks().GetMaxLength();
    // The shortest middle part is the shortest chunk times the lowest count, and a count of 0 is
    // reckoned as 1 here. An empty middle part adds nothing, whatever the count says.
    const int32_t midMin =
        section.MidChunks().IsEmpty() ? 0 : section.MidChunks().GetMinLength() * std::max(minimum, 1);
    const int32_t midMax =
        section.MidChunks().IsEmpty() ? 0 : section.MidChunks().GetMaxLength() * std::max(maximum, 1);
    // Example: start and end are 180 long each, middle chunks 90 to 180, and the count is 2 to 4.
    // The minimum is 360 + 2 * 90 = 540 and the maximum 360 + 4 * 180 = 1080. With an unlimited
    // count there is no longest laying to compute, so 540 is passed for both and the second value
    // is no upper bound.
    section.SetLengths(fixed + midMin, limited ? fixedMax + midMax : fixed + midMin);
}

// ---- routes

void TrackContentBuilder::BuildRoutes(const ContentNode& file) {
    // Sections must be built before this runs, since routes refer to them by name. The routes come
    // before the manager for the same reason: it looks its routes up in the map that the loop
    // fills.
    file.ExpectObject({"routes", "routeManager"});
    for (const ContentNode& node : file.Require("routes").Items()) {
        node.ExpectObject({"name", "builder", "routeHeight", "midSections", "start", "mid", "groups", "end",
                           "minDistanceBetweenSectionRepeats", "fallbackSection", "tutorialSection",
                           "jetpackEndSection", "environmentRepeatSettings"});
        const std::string name = node.RequireString("name");
        if (m_content._routes.contains(name)) node.Require("name").Fail("a second route named '" + name + "'");
        const std::string kind = node.String("builder", "default");
        engine::GameObject* root = m_content.NewAsset(name);
        // Base pointers that outlive the branches below, so the shared steps after them work for
        // both kinds. Each branch puts a route and its matching builder on the same game object
        // and links them through the concrete types.
        Route* route = nullptr;
        DefaultRouteBuilder* builder = nullptr;
        if (kind == "default") {
            auto* r = root->AddComponent<DefaultRoute>();
            auto* b = root->AddComponent<DefaultRouteBuilder>();
            r->SetBuilder(b);
            route = r;
            builder = b;
        } else if (kind == "deterministic") {
            auto* r = root->AddComponent<DeterministicRoute>();
            auto* b = root->AddComponent<DeterministicRouteBuilder>();
            r->SetBuilder(b);
            route = r;
            builder = b;
        } else {
            // Reached only when the member is present, because a missing one reads as "default";
            // Require therefore finds it. Both pointers are still null here, so the code after the
            // branches depends on Fail not returning.
            node.Require("builder").Fail("expected default or deterministic, got '" + kind + "'");
        }
        // Fills the settings that go through the RouteBuilder base. The tutorial and jetpack end
        // sections follow here because they are set through DefaultRouteBuilder, which serves both
        // kinds.
        FillBuilder(node, *builder, name);
        if (std::optional<ContentNode> section = node.Member("tutorialSection"))
            builder->SetTutorialSection(FindSection(*section));
        if (std::optional<ContentNode> section = node.Member("jetpackEndSection"))
            builder->SetJetpackEndSection(FindSection(*section));
        for (const ContentNode& entry : node.ItemsOf("environmentRepeatSettings")) {
            entry.ExpectObject({"kind", "repeatDistance"});
            RouteBuilder::EnvironmentKindRepeatConfig config;
            config.EnvironmentKind = ParseKind(entry.Require("kind"));
            config.RepeatDistance = entry.Int("repeatDistance", 2160, 180, kMaxZ);
            builder->EnvironmentRepeatSettings().push_back(config);
        }
        // Must stay after all the builder's settings, so that the check sees the complete builder.
        // The route is registered only afterwards.
        builder->Validate(route);
        m_content._routes.emplace(name, route);
    }
    const ContentNode manager = file.Require("routeManager");
    manager.ExpectObject({"defaultRoute", "benchmarkRoute", "alternateRouteFirstOfferTime",
                          "alternateRouteRepeatedOfferDelay", "alternateRouteRepeatedOfferDelayIncrement",
                          "limitAlternateOfferToHeadstart", "alternateRouteOfferDelayResetEvent"});
    // Resolves a manager key to a route. The key itself is required, so optional routes have to be
    // tested with Has before the call, as benchmarkRoute is.
    auto findRoute = [&](std::string_view key) -> Route* {
        const ContentNode node = manager.Require(key);
        Route* route = m_content.GetRoute(node.AsString());
        if (!route) node.Fail("no route named '" + node.AsString() + "'");
        return route;
    };
    engine::GameObject* root = m_content.NewAsset("RouteManager");
    auto* routeManager = root->AddComponent<RouteManager>();
    routeManager->SetDefaultRoute(findRoute("defaultRoute"));
    if (manager.Has("benchmarkRoute")) routeManager->SetBenchmarkRoute(findRoute("benchmarkRoute"));
    routeManager->SetAlternateRouteOfferTimes(manager.Int("alternateRouteFirstOfferTime", 60, 0, 100000),
                                              manager.Int("alternateRouteRepeatedOfferDelay", 60, 0, 100000),
                                              manager.Int("alternateRouteRepeatedOfferDelayIncrement", 0, 0, 100000));
    routeManager->SetLimitAlternateOfferToHeadstart(manager.Bool("limitAlternateOfferToHeadstart", false));
    // Without this member no setter is called and the manager keeps its own reset event.
    if (std::optional<ContentNode> reset = manager.Member("alternateRouteOfferDelayResetEvent"))
        routeManager->SetAlternateRouteOfferDelayResetEvent(
            ParseEnum<ValueResetEvent>(*reset, "AppStart, GameStart or RunRevive"));
    m_content._manager = routeManager;
}

// Fills what both kinds of builder share. Optional members that are absent, such as routeHeight or
// midSections, leave the builder's own value in place.
void TrackContentBuilder::FillBuilder(const ContentNode& node, RouteBuilder& builder, std::string_view routeName) {
    if (std::optional<ContentNode> height = node.Member("routeHeight"))
        builder.SetRouteHeight(ParseEnum<RouteHeight>(*height, "Neg1, Pos0 or Pos1"));
    if (std::optional<ContentNode> middle = node.Member("midSections")) {
        middle->ExpectObject({"limited", "target"});
        // Here "limited" defaults to false, unlike in a section's middleChunks, where it defaults
        // to true. A target written without "limited" is therefore passed along as unlimited.
        builder.SetMidSectionsCount(middle->Bool("limited", false), middle->Int("target", 1, 0, 10000));
    }
    builder.SetMinDistanceBetweenSectionRepeats(node.Int("minDistanceBetweenSectionRepeats", 0, 0, kMaxZ));
    // Start and end lists have the same entry format, so one lambda reads both and appends to the
    // list it is given, in file order.
    auto transitions = [&](std::string_view key, std::vector<RouteBuilder::TransitionSectionInfo>& list) {
        for (const ContentNode& entry : node.ItemsOf(key)) {
            entry.ExpectObject({"routeType", "section"});
            // A fresh info for each entry, so a route type from one entry cannot carry over to the
            // next; without routeType the struct's own default stays.
            RouteBuilder::TransitionSectionInfo info;
            if (std::optional<ContentNode> type = entry.Member("routeType"))
                info.TransitionRouteType = ParseEnum<RouteType>(*type, "None or Default");
            info.Section = FindSection(entry.Require("section"));
            list.push_back(info);
        }
    };
    transitions("start", builder.StartSectionPrefabs());
    transitions("end", builder.EndSectionPrefabs());
    builder.MidSectionPrefabs().Name = std::string(routeName) + " mid";
    for (const ContentNode& entry : node.ItemsOf("mid")) {
        entry.ExpectObject({"section", "weight"});
        builder.MidSectionPrefabs().Add(FindSection(entry.Require("section")), entry.Int("weight", 1, 0, kMaxWeight));
    }
    // Each group is a plain list of weighted sections, not an object, and gets an asset of its
    // own. Groups of one route share the same asset name: for a route "city" each is called "city
    // group".
    for (const ContentNode& group : node.ItemsOf("groups")) {
        engine::GameObject* root = m_content.NewAsset(std::string(routeName) + " group");
        auto* sections = root->AddComponent<RouteSectionGroup>();
        for (const ContentNode& entry : group.Items()) {
            entry.ExpectObject({"section", "weight"});
            sections->RouteSections().emplace_back(FindSection(entry.Require("section")),
                                                   entry.Int("weight", 1, 0, kMaxWeight));
        }
        builder.MidSectionGroupPrefabs().emplace_back(sections);
    }
    if (std::optional<ContentNode> fallback = node.Member("fallbackSection"))
        builder.SetFallbackSection(FindSection(*fallback));
    // Either source of middle sections will do, so this check waits until both have been read. A
    // fallback section alone does not satisfy it.
    if (builder.MidSectionPrefabs().IsEmpty() && builder.MidSectionGroupPrefabs().empty())
        node.Fail("a route needs middle sections ('mid' or 'groups')");
}
