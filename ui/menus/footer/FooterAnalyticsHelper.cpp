/*
 * Passes whatever name the template holds to Flurry, once per tap.
 */
#include "ui/menus/footer/FooterAnalyticsHelper.h"

#include "analytics/facade/Flurry.h"

void FooterAnalyticsHelper::OnClick() {
    Flurry::LogEventWithAParameter("FooterButtonClicked", "button_name", _buttonName);
}
