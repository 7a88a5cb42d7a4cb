#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// "DeviceUtilityTesterPopup": what the device bridge reports, one row per value
// with a tick for whether the value looks sane. Every value is read once, when its
// row is first bound; tapping a value copies it to the device clipboard (and puts
// the tick back to its verdict), tapping the tick toggles it for the tester's own
// marks. A getter that fails (no device bridge) shows its error, unticked.
namespace DevTools {

class DeviceUtilityCell : public engine::Behaviour {
public:
    class Data {
    public:
        using Value = std::variant<std::monostate, std::string, float, int32_t, bool>;

        std::string name;
        std::function<std::string()> stringValueFunc;
        std::function<float()> floatValueFunc;
        std::function<int32_t()> intValueFunc;
        std::function<bool()> boolValueFunc;
        Value value;
        bool successIndicatorDefaultValue = false;
        bool read = false;

        // Reads the value (the last set getter of text, float, integer, flag wins) and judges it.
        void Init();
        // Texts as they are, numbers in general format, flags "True"/"False".
        std::string GetValueAsString() const;
    };

    engine::Ref<engine::ui::Label> nameLabel;
    engine::Ref<engine::ui::Label> valueLabel;
    engine::Ref<engine::GameObject> successIndicatorGo;

    void Init(std::shared_ptr<Data> data);
    void OnEnable() override;
    void OnValueLabelClicked();
    void OnStatusIndicatorClicked();
    const Data* data() const { return m_shown.data.get(); }

protected:
    ENGINE_REFERENCES(DeviceUtilityCell, nameLabel, valueLabel, successIndicatorGo);

private:
    void UpdateValues();
    // The entry the row shows; a copied row shows none until it is given one.
    struct Shown {
        std::shared_ptr<Data> data;
        bool initialized = false;
    };
    engine::FreshInCopies<Shown> m_shown;
};

class DeviceUtilityTesterPopup : public UIPopup {
public:
    engine::Ref<engine::GameObject> _rowTemplate;
    engine::Ref<engine::GameObject> _rowsParent;
    engine::Ref<engine::ui::Table> _table;

    void Init() override;

    const std::vector<std::shared_ptr<DeviceUtilityCell::Data>>& entries() const { return _entries.list; }
    // The rows' labels in order.
    static std::vector<std::string> RowNames();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(DeviceUtilityTesterPopup, _rowsParent, _table);

private:
    static std::vector<std::shared_ptr<DeviceUtilityCell::Data>> MakeEntries();
    // Each popup, a copy too, reads the device through entries of its own.
    struct Entries {
        Entries() : list(MakeEntries()) {}
        std::vector<std::shared_ptr<DeviceUtilityCell::Data>> list;
    };
    engine::FreshInCopies<Entries> _entries;
};

} // namespace DevTools
