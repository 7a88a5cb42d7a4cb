#pragma once
#include "engine/loop/Event.h"
#include "foundation/logging/LogCategorySettings.h"
#include "foundation/logging/ftp/LogFTPSettings.h"
#include "foundation/random/containers/OrderedMap.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The log part of the built-in settings.
struct LogSettings {
    float MemoryBudget = 0.1f;
    // After the manager has run: one entry per category, keyed by its text.
    OrderedMap<std::string, LogCategorySettings> Categories;
    std::string LogsPathWin; // folder template with one {0}; no built-in host
    VARNOK::Components::Logging::Ftp::LogFTPSettings Ftp;
    // Missing in stored settings until the manager gives it one.
    std::shared_ptr<engine::Event<>> Changed;
    bool ClearOnNewSceneLoaded = false;

    // The logLevel stored under the name; 0 when there is none.
    int32_t GetLogLevel(std::string_view categoryName) const;
    bool HasLogLevel(std::string_view categoryName) const;
};
BOOST_DESCRIBE_STRUCT(LogSettings, (), (MemoryBudget, Categories, LogsPathWin, Ftp, ClearOnNewSceneLoaded))
