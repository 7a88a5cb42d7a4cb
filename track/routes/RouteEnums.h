#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The enumerations of routes and their builders; values are fixed.

// No alternate route type exists: every route is of type Default.
enum class RouteType : int32_t { None = 0, Default = 1 };
BOOST_DESCRIBE_ENUM(RouteType, None, Default)

// The level of a route relative to the main track.
enum class RouteHeight : int32_t { None = 0, Neg1 = 1, Pos0 = 2, Pos1 = 3 };
BOOST_DESCRIBE_ENUM(RouteHeight, None, Neg1, Pos0, Pos1)

// Whether a builder spawns: not at all, sections and chunks as the runner advances,
// or only the chunks of its entry section.
enum class SectionSpawnMode : int32_t { None = 0, All = 1, OnlyEntry = 2 };
BOOST_DESCRIBE_ENUM(SectionSpawnMode, None, All, OnlyEntry)

// Whether spawned chunks are built, built with their selection and activation
// work, or built for looks only.
enum class ChunkBuildMode : int32_t { None = 0, Normal = 1, VisualsOnly = 2 };
BOOST_DESCRIBE_ENUM(ChunkBuildMode, None, Normal, VisualsOnly)

// Progress through the parts of a section, or through a builder's start, middle
// and end sections.
enum class RouteBuildProgress : int32_t { Start = 0, Mid = 1, End = 2, Done = 3 };
BOOST_DESCRIBE_ENUM(RouteBuildProgress, Start, Mid, End, Done)

// When the route manager's alternate-route offer timers are reset.
enum class ValueResetEvent : int32_t { AppStart = 0, GameStart = 1, RunRevive = 2 };
BOOST_DESCRIBE_ENUM(ValueResetEvent, AppStart, GameStart, RunRevive)
