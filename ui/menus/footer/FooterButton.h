#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "ui/framework/buttons/ButtonColorScheme.h"
#include "ui/menus/records/Breadcrumb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One tab button of a screen footer, configured by the payload the owning screen
// builds: icon, title, width, colours and the news its badge follows. The tab of
// the page shown is selected: it takes no taps and shows no overlay.
class BreadcrumbBadge;

class FooterButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    struct FooterPayload {
        std::function<void()> clicked;
        std::string iconName;
        ButtonColorScheme colorScheme;
        int32_t width = 0;
        std::string title;
        std::optional<std::vector<Breadcrumb::BreadcrumbEvent>> breadcrumbEvents;
        engine::Vector3 iconOffset{};
    };

    // ---- template values
    engine::Ref<engine::ui::Widget> _baseWidget;
    engine::Ref<engine::ui::BoxCollider> _collider;
    engine::Ref<engine::ui::Sprite> _fill, _overlay, _icon;
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<BreadcrumbBadge> _breadcrumb;

    FooterButton() = default;

    void Init(std::shared_ptr<const FooterPayload> payload);
    void SetSelectedState(bool selected);
    void OnClick() override;
    void OnPress(bool pressed) override;

protected:
    ENGINE_REFERENCES(FooterButton, _baseWidget, _collider, _fill, _overlay, _icon, _title, _breadcrumb);

private:
    engine::Color Original() const;

    // What it was set up with; a copy shares none of it.
    struct Set {
        std::shared_ptr<const FooterPayload> _payload;
    };
    engine::FreshInCopies<Set> _set;
};
