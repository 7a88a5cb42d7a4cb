#pragma once

// A fresh in-memory save for a test. Kept apart from the network tests' files: the
// save's headers declare a namespace that OpenSSL's headers also name.
void ResetEventsTestSave();
void ClearEventsTestSave();
