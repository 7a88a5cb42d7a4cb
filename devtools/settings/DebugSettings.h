#pragma once
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "platform/records/PerformanceLevel.h"
#include "track/environment/EnvironmentKind.h"

#include <optional>
#include <vector>

// The developer switches of a run and of the editor's views, on one scene-bound
// manager. Every operation but IsAllowed refuses (InvalidOperationException "Use of
// DebugSetting not allowed") unless the build lets testers at its debug settings;
// readers in the game ask IsAllowed first and take a refusal as "off".
namespace DevTools {

class DebugSettings : public VARNOK::Components::Utilities::SingletonBehaviour<DebugSettings> {
public:
    // The values of a new manager; a template may set others.
    bool _active = true;
    bool _unlockedSceneCamera = true;
    bool _characterInvincible = false;
    bool _dontUseAssetBundlesInEditor = true;
    bool _useManifestsForAssetBundlesInEditor = true;
    bool _dontUseIdles = false;
    bool _forceHighResCharacterTextures = false;
    bool _editorDevicePerformanceLevelOverride = false;
    ::PerformanceLevel _editorDevicePerformanceLevel = PerformanceLevel::Low;
    bool _useDebugZDistanceTargetPosition = false;
    bool _useQueuedEnvironmentKinds = false;
    std::optional<std::vector<EnvironmentKind>> _queuedEnvironmentKinds;

    static bool IsAllowed();

    static bool UnlockedSceneCamera();
    static bool CharacterInvincible();
    static void SetCharacterInvincible(bool value);
    static bool DontUseBaseBundleInEditor();
    static void SetDontUseBaseBundleInEditor(bool value);
    static bool UseManifestsForAssetBundlesInEditor();
    static bool DontUseIdles();
    static void SetDontUseIdles(bool value);
    static bool ForceHighResCharacterTextures();
    static bool OverrideEditorDevicePerformanceLevel();
    static ::PerformanceLevel EditorDevicePerformanceLevel();
    static bool UseDebugZDistanceTargetPosition();
    static void SetUseDebugZDistanceTargetPosition(bool value);
    static bool UseQueuedEnvironmentKinds();
    static void SetUseQueuedEnvironmentKinds(bool value);
    // Validated before it is read and after it is stored; none when no queue is set.
    static std::optional<std::vector<EnvironmentKind>> QueuedEnvironmentKinds();
    static void SetQueuedEnvironmentKinds(std::optional<std::vector<EnvironmentKind>> kinds);

    // No empty, none or all entries: each becomes the low fillers, and every entry
    // takes its type's default density unless its own is valid for it.
    static void ValidateEnvironmentKinds(std::vector<EnvironmentKind>& kinds);

    void SubclassInitialize() override;

private:
    static DebugSettings& Checked();
};

} // namespace DevTools
