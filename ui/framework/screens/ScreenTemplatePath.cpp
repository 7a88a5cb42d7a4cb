/*
 * Joins the controller's screen resource path and a name, adding no separator.
 */
#include "ui/framework/screens/ScreenTemplatePath.h"

#include "ui/framework/controller/UIScreenController.h"

std::string ScreenTemplatePath(std::string_view name) {
    return std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(name);
}
