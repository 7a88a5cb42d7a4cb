/*
 * Builds one entry per device value and shows each entry in its own row of the popup. MakeEntries
 * pairs every label with a getter that stays uncalled until a row is bound. The popup's Init
 * copies the row template once per entry and hands the entry to the row's cell, whose Init has the
 * entry read and judge its value. From then on the cell draws from the stored value and verdict,
 * so redrawing or tapping never queries the device for that entry again. The popup and its cells
 * share the entries, so the popup's list also holds the values once the rows are bound.
 */
#include "devtools/device/DeviceUtilityTesterPopup.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/records/SanityValueTester.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "ui/framework/helpers/RefParts.h"

#include <cstdio>
#include <exception>

namespace DevTools {

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Data = DeviceUtilityCell::Data;

// A row named name whose value comes from get, held in the data's getter of its kind.
template <class Getter>
std::shared_ptr<Data> Row(std::string name, Getter Data::*getter, Getter get) {
    // Just one getter is filled in; the other three stay empty and test false in Data::Init, so
    // the entry's kind follows from which one is set.
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    (*data).*getter = std::move(get);
    return data;
}
// The four helpers spell out the std::function type in their signatures. Row deduces Getter from
// both the member pointer and the argument, so a bare lambda passed straight to it would give two
// different types and not compile.
std::shared_ptr<Data> Text(std::string name, std::function<std::string()> get) {
    return Row(std::move(name), &Data::stringValueFunc, std::move(get));
}
std::shared_ptr<Data> Real(std::string name, std::function<float()> get) {
    return Row(std::move(name), &Data::floatValueFunc, std::move(get));
}
std::shared_ptr<Data> Whole(std::string name, std::function<int32_t()> get) {
    return Row(std::move(name), &Data::intValueFunc, std::move(get));
}
std::shared_ptr<Data> Flag(std::string name, std::function<bool()> get) {
    return Row(std::move(name), &Data::boolValueFunc, std::move(get));
}

} // namespace

// The getters run in a fixed order and each result replaces the one before. The variant then
// remembers the kind of value, which picks both the verdict and the text form.
void Data::Init() {
    // Set before the getters run, so that a getter that throws also counts as read and is not
    // tried again when the entry is bound once more.
    read = true;
    try {
        if (stringValueFunc) value = stringValueFunc();
        if (floatValueFunc) value = floatValueFunc();
        if (intValueFunc) value = intValueFunc();
        if (boolValueFunc) value = boolValueFunc();
    } catch (const std::exception& e) {
        // The device cannot answer: its words, and no tick.
        value = std::string("Error: ") + e.what();
        // Returning here keeps the error text away from the sanity check below, which would
        // otherwise judge it like any other string.
        successIndicatorDefaultValue = false;
        return;
    }
    // An entry without a getter still holds monostate and gets no tick. A flag is ticked whether
    // it is true or false, since both are proper answers; texts and numbers go to SanityCheck.
    successIndicatorDefaultValue = std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return false;
            else if constexpr (std::is_same_v<T, bool>)
                return true;
            else
                return Utilities::SanityValueTester::SanityCheck(v);
        },
        value);
}

std::string Data::GetValueAsString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float>) {
                char text[32];
                // Seven significant digits hide the noise of widening a float to double: 36.6f
                // prints as "36.6", not 36.59999847. Large values switch to an exponent, 12345678
                // giving "1.234568e+07". The longest finite results, such as "-3.402823e+38", take
                // 13 characters and fit the buffer.
                std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
                return text;
            } else {
                // Only int32_t is left for this branch; a new kind in Value would land here too
                // unless it gets a branch of its own.
                return std::to_string(v);
            }
        },
        value);
}

ENGINE_REMAP_REFERENCES(DeviceUtilityCell, engine::Behaviour)

void DeviceUtilityCell::Init(std::shared_ptr<Data> data) {
    m_shown.data = std::move(data);
    // The read mark lives in the entry, not in the cell, so binding an entry that was already read
    // reuses its value. Reading has to come before UpdateValues, which draws whatever the entry
    // holds.
    if (m_shown.data && !m_shown.data->read) m_shown.data->Init();
    m_shown.initialized = true;
    UpdateValues();
}

void DeviceUtilityCell::OnEnable() {
    // Shows what was read first; the getter is not asked again.
    if (m_shown.initialized) UpdateValues();
}

void DeviceUtilityCell::UpdateValues() {
    if (!m_shown.data) return;
    if (engine::ui::Label* label = nameLabel.get()) label->SetText(m_shown.data->name);
    if (engine::ui::Label* label = valueLabel.get()) label->SetText(m_shown.data->GetValueAsString());
    refparts::SetActive(successIndicatorGo, m_shown.data->successIndicatorDefaultValue);
}

void DeviceUtilityCell::OnValueLabelClicked() {
    // Redrawn first because the text to copy is taken from the label, not from the entry. Without
    // a value label an empty string is copied.
    UpdateValues();
    const std::string text = valueLabel ? valueLabel->text() : std::string();
    DeviceUtility::SetDeviceClipBoard(text);
    engine::Debug::Log("DeviceUtility: " + text);
}

void DeviceUtilityCell::OnStatusIndicatorClicked() {
    // Flips the tick object only. The verdict in the entry stays as it was, so the next
    // UpdateValues, after a tap on the value or when the row is enabled again, overwrites the
    // tester's mark.
    if (engine::GameObject* tick = successIndicatorGo.get()) tick->SetActive(!tick->activeSelf());
}

ENGINE_REMAP_REFERENCES(DeviceUtilityTesterPopup, UIPopup)

std::vector<std::shared_ptr<Data>> DeviceUtilityTesterPopup::MakeEntries() {
    // The list's order is the order in which rows are created and the order RowNames reports. Each
    // device call is wrapped in a lambda, so building the list does not query the device.
    return {
        Real("Battery temperature", [] { return DeviceUtility::GetBatteryTemperature(); }),
        Text("User data path", [] { return DeviceUtility::GetUserDataPath(); }),
        Text("Cache path", [] { return DeviceUtility::GetCachePath(); }),
        Text("Device identifier", [] { return DeviceUtility::GetDeviceIdentifier(); }),
        Text("Bundle version", [] { return DeviceUtility::GetBundleVersion(); }),
        Text("Bundle identifier", [] { return DeviceUtility::GetBundleIdentifier(); }),
        Text("Locale", [] { return DeviceUtility::GetLocale(); }),
        Text("Unfiltered locale", [] { return DeviceUtility::GetUnfilteredLocale(); }),
        Text("OS version", [] { return DeviceUtility::GetOSVersion(); }),
        Text("Build identifier", [] { return DeviceUtility::GetBuildIdentifier(); }),
        Whole("Device free memory", [] { return DeviceUtility::GetDeviceFreeMemory(); }),
        Whole("Peak memory usage", [] { return DeviceUtility::GetPeakMemoryUsage(); }),
        Whole("Memory usage limit", [] { return DeviceUtility::GetMemoryUsageLimit(); }),
        Whole("Battery level", [] { return DeviceUtility::GetBatteryLevel(); }),
        Whole("Free disk space", [] { return DeviceUtility::GetFreeDiskSpace(); }),
        Whole("Total disk space", [] { return DeviceUtility::GetTotalDiskSpace(); }),
        // Where a second build identifier row once stood: the SD card's total, which had none.
        Whole("Total sd card space", [] { return DeviceUtility::GetTotalSDCardSpace(); }),
        Whole("Free sd card space", [] { return DeviceUtility::GetFreeSDCardSpace(); }),
        Flag("Has physical back button", [] { return DeviceUtility::hasPhysicalBackButton(); }),
        Flag("Can we send user to app settings", [] { return DeviceUtility::CanWeSendUserToAppSettings(); }),
        Flag("Is tablet", [] { return DeviceUtility::IsTablet(); }),
        Text("External save path", [] { return DeviceUtility::GetAndroidExternalSavePath(); }),
        Whole("Android api level", [] { return DeviceUtility::GetAndroidApiLevel(); }),
        Whole("Android version code", [] { return DeviceUtility::GetAndroidVersionCode(); }),
        Flag("Is kindle device", [] { return DeviceUtility::isKindleDevice(); }),
        Whole("Android top cutout", [] { return DeviceUtility::GetAndroidTopCutout(); }),
        Whole("Android bottom cutout", [] { return DeviceUtility::GetAndroidBottomCutout(); }),
    };
}

std::vector<std::string> DeviceUtilityTesterPopup::RowNames() {
    std::vector<std::string> names;
    // Makes a fresh set of entries just for their names; none of the getters is run.
    for (const auto& entry : MakeEntries())
        names.push_back(entry->name);
    return names;
}

void DeviceUtilityTesterPopup::Init() {
    UIPopup::Init();
    engine::GameObject* parent = _rowsParent.get();
    engine::GameObject* row = _rowTemplate.get();
    if (parent && row) {
        for (const auto& entry : _entries.list) {
            // Every call of Init adds a full set of rows under the parent, so it is meant to run
            // once per popup.
            engine::GameObject* instance = engine::Instantiate(row, parent->transform());
            instance->SetActive(true);
            if (auto* cell = instance->GetComponent<DeviceUtilityCell>()) cell->Init(entry);
        }
    }
    // Placed after the loop so that the layout takes in all the rows just added.
    if (engine::ui::Table* table = _table.get()) table->Reposition();
    engine::Debug::Log(std::string("Is kindle device: ") + (DeviceUtility::isKindleDevice() ? "True" : "False"));
}

} // namespace DevTools
