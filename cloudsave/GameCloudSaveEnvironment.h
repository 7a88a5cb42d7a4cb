#pragma once
#include "cloudsave/CloudSave.h"

#include <string>
#include <string_view>

// The cloud save's view of the running game: the device, the remote settings, the
// account service, the social network and the screen controller of the scene.
namespace Cloud {

class GameCloudSaveEnvironment final : public ICloudSaveEnvironment {
public:
    // The service address: the remote setting when it is an allowed https address,
    // else the build's; the build's test service when the tester switch is on. Empty
    // when the build names none.
    static std::string CloudBaseAddress();

    bool isKindleDevice() override;
    bool cloudSaveDisabledSetting() override;
    bool serviceConfigured() override;
    int32_t appResumeIntervalSetting(int32_t defaultValue) override;
    std::string bundleVersion() override;
    bool internetReachable() override;
    bool isEditor() override;
    bool isIPhone() override;
    bool isAndroid() override;
    bool signInWithAppleCompatible() override;
    std::string userDataPath() override;
    std::string deviceUniqueIdentifier() override;
    std::string deviceModel() override;
    std::string saveFolder() override;
    std::string cloudFilePath() override;
    void CreateTessalAuth() override;
    bool authInitialized() override;
    bool authAuthorized() override;
    std::string tessalTag() override;
    std::string displayName() override;
    engine::RoutineHandle AuthInit(bool userActivated) override;
    void AuthResetAndSignOut() override;
    bool nativeSignedIn() override;
    bool gameCenterSignInUnavailable() override;
    std::string platformPretty() override;
    void OpenStorePage() override;
    std::shared_ptr<ICloudServer>
    CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>& serializer) override;
    void LogOutOfSocialNetwork() override;
    bool screensExist() override;
    std::string topScreenName() override;
    bool anyPopupShown() override;
    bool anyOverlayActive() override;
    bool runInProgress() override;
    void PushPopup(const std::string& name) override;
    void QueueCloudSaveSlideIn(CloudSaveState state) override;
    void ShowCloudSaveOverlay() override;
    void HideCloudSaveOverlay() override;
    void HandleConflictsAfterAppResume() override;
};

} // namespace Cloud
