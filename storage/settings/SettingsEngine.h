#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "storage/settings/ISettingsProvider.h"

// Loads the built-in static settings once, under a lock that lets the loading
// thread in again: the root resource "VarnokSettings" and the resources of the
// fields stored apart, all under "Settings/". A second thread that asks while the
// first loads waits and then finds everything loaded. A failed load is not tried
// again. Missing resources give the code defaults.
namespace VARNOK::Components::Settings {

class SettingsEngine {
public:
    using TextSource = std::function<std::optional<std::string>(const std::string& filename)>;

    static void Load();
    // Loads again; the game does not use it.
    static void Reload();
    static std::shared_ptr<ISettingsProvider> GetSettingsProvider();
    // The text of the resource "Settings/" + filename; none when it does not exist.
    static std::optional<std::string> ReadFileText(const std::string& filename);
    // Settings are written only in the editor: this warns and writes nothing.
    static void Save();
    static void Backup() {}
    static void Restore() {}

    // Where the texts come from: the resources unless replaced; none restores them.
    static void SetTextSourceForTests(TextSource source);
    // Back to the state at process start: not loaded, code defaults (tests).
    static void ResetForTests();
};

} // namespace VARNOK::Components::Settings
