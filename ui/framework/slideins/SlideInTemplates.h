#pragma once
#include <string>
#include <string_view>

// The banner templates, made in code where a phone build has them as assets: one
// per banner class under "Prefabs/SlideIns/" + the class name, each a 220 × 48
// banner on a panel above the overlays, with its lines in a column beside an icon
// and what its class shows besides (the boxes and coins of the mission-set banner,
// the award's star, the two social-login icons, the cloud-save accent).
// "Info/SlideInData" lists these paths. Main thread only.
class SlideInTemplates {
public:
    static constexpr std::string_view kFolder = "Prefabs/SlideIns/";
    static constexpr int32_t kWidth = 220;
    static constexpr int32_t kHeight = 48;
    // Above every screen, popup and overlay.
    static constexpr int32_t kPanelDepth = 1000;

    static std::string PathOf(std::string_view className) { return std::string(kFolder) + std::string(className); }
    // Registers each template not registered yet.
    static void Register();
    static void Unregister();
};
