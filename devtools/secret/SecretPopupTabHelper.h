#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <array>
#include <cstdint>

// The diagnostic popup's tab bar: the chosen tab shows its active background and a
// dark-blue label, the other three their inactive look. Tab 1 starts chosen.
namespace DevTools {

class SecretPopupTabHelper : public engine::Behaviour {
public:
    enum class Tabs : int32_t { Tab1 = 0, Tab2 = 1, Tab3 = 2, Tab4 = 3 };

    struct Tab {
        engine::Ref<engine::GameObject> activeBackground;
        engine::Ref<engine::GameObject> inactiveBackground;
        engine::Ref<engine::ui::Label> label;
    };
    std::array<Tab, 4> tabs;

    SecretPopupTabHelper() = default;
    SecretPopupTabHelper(const SecretPopupTabHelper&) = default;

    void Awake() override;
    void Tab1Tapped() { SetTabActivation(Tabs::Tab1); }
    void Tab2Tapped() { SetTabActivation(Tabs::Tab2); }
    void Tab3Tapped() { SetTabActivation(Tabs::Tab3); }
    void Tab4Tapped() { SetTabActivation(Tabs::Tab4); }
    void SetTabActivation(Tabs tab);

protected:
    ENGINE_REFERENCES(SecretPopupTabHelper, tabs);

private:
    static void SetActive(Tab& tab, bool active);
};

// A tab's parts, inside the bar's own tree.
BOOST_DESCRIBE_STRUCT(SecretPopupTabHelper::Tab, (), (activeBackground, inactiveBackground, label))

} // namespace DevTools
