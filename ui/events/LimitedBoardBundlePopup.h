#pragma once
#include "engine/scene/References.h"
#include "ui/events/DuoBundleParts.h"
#include "ui/events/LimitedBoardPopup.h"

// "LimitedBoardBundlePopup": the limited board popup while a duo promotion
// runs, with both pairs rendered over it, a ribbon and a view button that leads to
// the bundle's popup.
class LimitedBoardBundlePopup : public LimitedBoardPopup {
public:
    DuoBundleParts bundle;

    void Init() override;
    void Show() override;
    void OnViewBundleClicked() { bundle.OnViewBundleClicked(); }

protected:
    ENGINE_REFERENCES(LimitedBoardBundlePopup, bundle);
};
