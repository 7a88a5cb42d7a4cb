#pragma once

// A fresh in-memory save for a test. Kept out of the network tests' files: the
// save's headers declare a namespace that OpenSSL's headers also name.
void ResetTournamentTestSave();
void ClearTournamentTestSave();
