#pragma once
#include <boost/describe/class.hpp>

#include <string>

// Settings of two components that sit beside the log settings; nothing here reads them.
struct BuildSizeMonitorSettings {
    std::string ProjectId;
    std::string BaseLine;
    std::string Server; // base address of the build-size server; no built-in host
};
BOOST_DESCRIBE_STRUCT(BuildSizeMonitorSettings, (), (ProjectId, BaseLine, Server))
