/*
 * Gives static access to developer switches that live as fields on one manager object. The
 * accessors go through Checked, which tests the build flag and then fetches the manager, so a
 * caller gets either the live value or an exception. The queue of environment kinds is also
 * cleaned whenever it is read, stored or loaded with the manager. Startup works on the fields
 * directly and so does not depend on that check.
 */
#include "devtools/settings/DebugSettings.h"

#include "devtools/settings/DemoVideoModeManager.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"

#include <utility>

namespace DevTools {

// Reads only the global flag, so it can be asked before a manager exists and does not throw.
bool DebugSettings::IsAllowed() {
    return Globals::DEBUG_SETTINGS;
}

// A missing manager raises the same exception as a build that refuses, so a caller cannot tell the
// two apart by the message.
DebugSettings& DebugSettings::Checked() {
    if (!IsAllowed()) throw Tessal::Common::Utility::InvalidOperationException("Use of DebugSetting not allowed");
    DebugSettings* settings = Instance();
    if (!settings) throw Tessal::Common::Utility::InvalidOperationException("Use of DebugSetting not allowed");
    return *settings;
}

bool DebugSettings::UnlockedSceneCamera() {
    return Checked()._unlockedSceneCamera;
}
bool DebugSettings::CharacterInvincible() {
    return Checked()._characterInvincible;
}
void DebugSettings::SetCharacterInvincible(bool value) {
    Checked()._characterInvincible = value;
}
// The accessor and its field have different names: this pair reads and writes
// _dontUseAssetBundlesInEditor.
bool DebugSettings::DontUseBaseBundleInEditor() {
    return Checked()._dontUseAssetBundlesInEditor;
}
void DebugSettings::SetDontUseBaseBundleInEditor(bool value) {
    Checked()._dontUseAssetBundlesInEditor = value;
}
bool DebugSettings::UseManifestsForAssetBundlesInEditor() {
    return Checked()._useManifestsForAssetBundlesInEditor;
}
bool DebugSettings::DontUseIdles() {
    return Checked()._dontUseIdles;
}
void DebugSettings::SetDontUseIdles(bool value) {
    Checked()._dontUseIdles = value;
}
bool DebugSettings::ForceHighResCharacterTextures() {
    return Checked()._forceHighResCharacterTextures;
}
// Says whether the override is on. The level is read by a separate call that returns its field
// whatever this flag holds.
bool DebugSettings::OverrideEditorDevicePerformanceLevel() {
    return Checked()._editorDevicePerformanceLevelOverride;
}
::PerformanceLevel DebugSettings::EditorDevicePerformanceLevel() {
    return Checked()._editorDevicePerformanceLevel;
}
bool DebugSettings::UseDebugZDistanceTargetPosition() {
    return Checked()._useDebugZDistanceTargetPosition;
}
void DebugSettings::SetUseDebugZDistanceTargetPosition(bool value) {
    Checked()._useDebugZDistanceTargetPosition = value;
}
bool DebugSettings::UseQueuedEnvironmentKinds() {
    return Checked()._useQueuedEnvironmentKinds;
}
void DebugSettings::SetUseQueuedEnvironmentKinds(bool value) {
    Checked()._useQueuedEnvironmentKinds = value;
}

std::optional<std::vector<EnvironmentKind>> DebugSettings::QueuedEnvironmentKinds() {
    DebugSettings& settings = Checked();
    // The field is public and can be filled without the setter, so the stored list is cleaned in
    // place before a copy goes out. Changing the returned copy does not change the queue.
    if (settings._queuedEnvironmentKinds) ValidateEnvironmentKinds(*settings._queuedEnvironmentKinds);
    return settings._queuedEnvironmentKinds;
}

// Passing no list clears the queue, whereas an empty list is stored as a queue without entries.
void DebugSettings::SetQueuedEnvironmentKinds(std::optional<std::vector<EnvironmentKind>> kinds) {
    DebugSettings& settings = Checked();
    settings._queuedEnvironmentKinds = std::move(kinds);
    if (settings._queuedEnvironmentKinds) ValidateEnvironmentKinds(*settings._queuedEnvironmentKinds);
}

// Rewrites entries in place, so their number and order stay the same. A None entry, for example,
// first becomes FillersLow and then goes through GetValidated like its neighbours.
void DebugSettings::ValidateEnvironmentKinds(std::vector<EnvironmentKind>& kinds) {
    for (EnvironmentKind& kind : kinds) {
        const EnvironmentType type = kind.Type();
        if (type == EnvironmentType::All || type == EnvironmentType::None || type == EnvironmentType::Empty)
            kind = EnvironmentKind::FillersLow;
        kind = kind.GetValidated();
    }
}

// Demo mode only ever switches invincibility on here; with the mode off, a value set by the
// template stays.
void DebugSettings::SubclassInitialize() {
    // A saved demo mode asks for an invincible character; a build that refuses debug
    // settings keeps its character mortal rather than failing its start.
    if (DemoVideoModeManager::IsEnabled() && IsAllowed()) _characterInvincible = true;
    using VARNOK::Common::Utilities::HierarchyPathType;
    using VARNOK::Common::Utilities::HierarchyUtility;
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::Manual, false);
    // Cleans a queue that came with the template, before a reader asks for it.
    if (_queuedEnvironmentKinds) ValidateEnvironmentKinds(*_queuedEnvironmentKinds);
}

} // namespace DevTools
