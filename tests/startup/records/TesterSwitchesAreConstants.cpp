// Compiled as a release build declares the switches (the release_switches_check
// target defines RUNNER_RELEASE_BUILD): a switch that could be set while the game
// runs is not a constant expression and stops the build here. In the test program
// itself the file is empty.
#ifdef RUNNER_RELEASE_BUILD
#include "startup/records/Globals.h"

#include <type_traits>

static_assert(!Globals::DEBUG);
static_assert(Globals::BUILD_PURPOSE == Globals::BuildPurpose::LIVE);
#define RUNNER_CHECK_TESTER_SWITCH(name, value) static_assert(!Globals::name, #name " is off in a release build");
RUNNER_TESTER_SWITCHES(RUNNER_CHECK_TESTER_SWITCH)
#undef RUNNER_CHECK_TESTER_SWITCH
static_assert(std::is_const_v<decltype(Globals::ONLINESETTINGS_SET)>);
static_assert(Globals::DEBUG_INTRO_VIDEO_AD_PRIZE_INDEX == -1);
#endif
