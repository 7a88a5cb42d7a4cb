#pragma once
#include <string>

// What --version prints after the program's name, and the report gives.
std::string ProgramVersion();
