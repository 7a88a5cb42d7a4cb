#pragma once
#include <string>

// The developer's census of a session (--census FILE): which component classes the
// running game created, which references those components list and whether each was
// ever set, and which lookups by name found nothing. scripts/check_census.py reads the
// files of many sessions against the classes the sources define. A build for players
// has no census (the option is not offered).
namespace HeadlessCensus {

// Before the game starts; nothing is counted without it.
void Begin(const std::string& file);
// Before the game is taken down; false, once told on stderr, when the file cannot be written.
bool Write();

} // namespace HeadlessCensus
