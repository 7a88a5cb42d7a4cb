#pragma once
#include <string>

// The three records of a save game as JSON texts, for the developer tools; an
// empty text stands for "no text".
struct SaveDataStrings {
    std::string local;
    std::string cloud;
    std::string localDebug;
};
