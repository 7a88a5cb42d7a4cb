#pragma once
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "storage/FieldAttributes.h"

// Settings of the components manager tool, read from the settings resource
// "ComponentsManager"; nothing in the game reads them.
struct ComponentsManagerSettings {
    std::vector<std::string> _componentZipPath;
};
BOOST_DESCRIBE_STRUCT(ComponentsManagerSettings, (), (_componentZipPath))
STORAGE_FIELD_ATTRIBUTES(ComponentsManagerSettings, storage::Field("_componentZipPath").DebugSetting())
