#pragma once
#include <boost/describe/class.hpp>

// Settings of the running build, stored in the root settings resource.
namespace VARNOK::Components::Settings {

struct RuntimeSettings {
    bool IsFinalBuild = false; // final builds leave the debug settings out on a reload
};
BOOST_DESCRIBE_STRUCT(RuntimeSettings, (), (IsFinalBuild))

} // namespace VARNOK::Components::Settings
