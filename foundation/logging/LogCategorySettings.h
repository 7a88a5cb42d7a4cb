#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

// One stored settings entry per category.
struct LogCategorySettings {
    std::string categoryText;
    std::string categoryClassName;
    bool pauseOnError = false;
    bool pauseOnWarning = false;
    int32_t logLevel = 0;
    int32_t hideStackLevel = 0;
    std::string messagePrefix;
    bool hasInitializedMessagePrefix = false; // while false the prefix is rebuilt from the text
};
BOOST_DESCRIBE_STRUCT(LogCategorySettings, (),
                      (categoryText, categoryClassName, pauseOnError, pauseOnWarning, logLevel, hideStackLevel,
                       messagePrefix, hasInitializedMessagePrefix))
