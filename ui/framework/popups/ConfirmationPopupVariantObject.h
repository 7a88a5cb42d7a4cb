#pragma once
#include <functional>
#include <string>
#include <utility>

// One question of the confirmation popup: its title, its description (asked for at
// each showing), the texts of the green and the red button and what each does.
struct ConfirmationPopupVariantObject {
    std::string titleText;
    std::function<std::string()> getDescriptionText;
    std::string greenButtonText;
    std::string redButtonText;
    std::function<void()> greenButtonAction;
    std::function<void()> redButtonAction;

    ConfirmationPopupVariantObject(std::string titleText, std::function<std::string()> getDescriptionText,
                                   std::string greenButtonText, std::string redButtonText,
                                   std::function<void()> greenButtonAction, std::function<void()> redButtonAction)
        : titleText(std::move(titleText)), getDescriptionText(std::move(getDescriptionText)),
          greenButtonText(std::move(greenButtonText)), redButtonText(std::move(redButtonText)),
          greenButtonAction(std::move(greenButtonAction)), redButtonAction(std::move(redButtonAction)) {}
};
