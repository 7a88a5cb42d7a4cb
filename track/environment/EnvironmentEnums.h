#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The vocabulary of the scenery beside and under the tracks. Values are fixed;
// EnvironmentType and EnvironmentDensity are bit flags.

enum class EnvironmentType : int32_t {
    None = 0,
    Fillers = 1,
    Tube = 2,
    Pillars = 4,
    Gates = 8,
    Station = 16,
    Epic = 32,
    Empty = 64,
    All = 2147483647,
};
BOOST_DESCRIBE_ENUM(EnvironmentType, None, Fillers, Tube, Pillars, Gates, Station, Epic, Empty, All)

enum class EnvironmentDensity : int32_t { Default = 0, Low = 1, Medium = 2, High = 4, All = 2147483647 };
BOOST_DESCRIBE_ENUM(EnvironmentDensity, Default, Low, Medium, High, All)

// The piece of a run of one kind: first, middle, last.
enum class EnvironmentSequence : int32_t { None = 0, Start = 1, Mid = 2, End = 3 };
BOOST_DESCRIBE_ENUM(EnvironmentSequence, None, Start, Mid, End)

enum class EnvironmentSide : int32_t { None = 0, Left = 1, Right = 2 };
BOOST_DESCRIBE_ENUM(EnvironmentSide, None, Left, Right)

enum class EnvironmentSegmentLength : int32_t { Short = 1, Standard = 2, Extended = 6 };
BOOST_DESCRIBE_ENUM(EnvironmentSegmentLength, Short, Standard, Extended)

enum class EnvironmentBaseType : int32_t { None = 0, Empty = 1, GroundAndTracks = 2, Gates = 3, Special = 4 };
BOOST_DESCRIBE_ENUM(EnvironmentBaseType, None, Empty, GroundAndTracks, Gates, Special)

// Which piece of a shadowed stretch a ground base is.
enum class EnvironmentBaseShadowSequence : int32_t { None = 0, Start = 1, Mid = 2, End = 3, StartEnd = 4 };
BOOST_DESCRIBE_ENUM(EnvironmentBaseShadowSequence, None, Start, Mid, End, StartEnd)

// The route family a theme's models are made for.
enum class RouteCategory : int32_t { Default = 0, Skatepark = 1 };
BOOST_DESCRIBE_ENUM(RouteCategory, Default, Skatepark)
