#pragma once
#include <memory>

struct ManagerData;

// A fresh in-memory save for a test. Kept out of the network tests' files: the
// save's headers declare a namespace that OpenSSL's headers also name.
void ResetTournamentTestSave();
void ClearTournamentTestSave();
// Puts another tournament record in the save, as a restored save does.
void ReplaceTournamentManagerData(std::shared_ptr<ManagerData> data);
