/*
 * Passes both ways of closing a popup to the screen controller; without a controller they do
 * nothing.
 */
#include "ui/framework/screens/UIPopup.h"

#include "ui/framework/controller/UIScreenController.h"

void UIPopup::BackButtonPressed() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}

void UIPopup::ClosePopup() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}
