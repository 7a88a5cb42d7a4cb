#pragma once
#include <string>
#include <vector>

// The roots the services' certificates are checked against (a test authority), from
// every option that names a file, gathered into one set that replaces the system's
// roots for the process. With no file named the system's roots stay.
namespace headless {

struct RootsFile {
    std::string option; // for the message
    std::string file;   // empty: none named
};

// Before the game starts; false, with the message on stderr, when a file cannot be read.
bool TrustRoots(const std::vector<RootsFile>& files);
// Back to the system's roots.
void ForgetRoots();

} // namespace headless
