/*
 * Turns the object name of a popup into the name analytics reports it under, by searching a small
 * fixed table for a known popup name inside it.
 */
#include "ui/framework/screens/UIScreens.h"

namespace {

struct FlurryName {
    std::string_view contained;
    std::string_view analyticsName;
};

// Tested in this order: the first name the object's name contains wins.
constexpr FlurryName kGuidePopups[] = {
    {UIScreens::TUTORIAL_COLLECT_FROM_FRIENDS, "GuidelineCollectPopup"},
    {UIScreens::TUTORIAL_END_GAME_MISSIONS, "GuidelineEndGameMissionPopup"},
    {UIScreens::TUTORIAL_FACEBOOK_POPUP, "GuidelineFacebook"},
    {UIScreens::TUTORIAL_MISSION, "GuidelineMissionPopup"},
    {UIScreens::ZURERA_POPUP, "ZurEraPopup"},
    {UIScreens::UPDATE_APP_POPUP, "Update App"},
};

} // namespace

std::string UIScreens::GetFlurryPopUpWithOkAndCloseName(std::string_view objectName) {
    // Containment lets a longer object name match: "ZurEraPopup(Clone)" gives "POPUP Screen
    // ZurEraPopup". "TutorialHoverboardsPopup" has no row and gives an empty string.
    for (const FlurryName& popup : kGuidePopups)
        if (objectName.find(popup.contained) != std::string_view::npos)
            return "POPUP Screen " + std::string(popup.analyticsName);
    return {};
}
