/*
 * Passes the capture's flip on to the theme manager, if one exists.
 */
#include "track/themes/ThemeCaptureDistortion.h"

#include "track/themes/ThemeManager.h"

void ThemeCaptureDistortion::SetDistortionYFlipped(bool flipped) {
    if (ThemeManager* themes = ThemeManager::Instance()) themes->SetDistortionYFlipped(flipped);
}
