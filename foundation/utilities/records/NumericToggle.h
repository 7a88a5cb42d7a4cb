#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A tuning number with an on/off switch, a note for the project's editor and the
// originals of all three, for settings records. Writing the value notes whether it
// is back at its original; Reset and SoftReset restore the originals.
namespace VARNOK::Components::Utilities::Data {

class NumericToggle {
public:
    static constexpr std::string_view DefaultMessage = "(Default)";
    static constexpr int32_t UnsetInt = -1;

    virtual ~NumericToggle() = default;

    virtual bool IsOriginalValue() const = 0;
    // The note is shown while the value is the original one.
    virtual void OnChanged() { _showInspectorMessage = IsOriginalValue(); }

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value) { _isEnabled = value; }
    bool IsEnabledOriginal() const { return _isEnabledOriginal; }
    void SetIsEnabledOriginal(bool value) { _isEnabledOriginal = value; }
    const std::string& InspectorMessage() const { return _inspectorMessage; }
    void SetInspectorMessage(std::string value) { _inspectorMessage = std::move(value); }
    const std::string& InspectorMessageOriginal() const { return _inspectorMessageOriginal; }
    void SetInspectorMessageOriginal(std::string value) { _inspectorMessageOriginal = std::move(value); }
    bool ShowInspectorMessage() const { return _showInspectorMessage; }
    void SetShowInspectorMessage(bool value) { _showInspectorMessage = value; }

protected:
    NumericToggle() = default;

    bool _isEnabled = false;
    bool _isEnabledOriginal = false;
    std::string _inspectorMessage;
    std::string _inspectorMessageOriginal;
    bool _showInspectorMessage = false;

    BOOST_DESCRIBE_CLASS(NumericToggle, (), (), (),
                         (_isEnabled, _isEnabledOriginal, _inspectorMessage, _inspectorMessageOriginal,
                          _showInspectorMessage))
};

// The value half, shared by the float and integer toggles.
template <class T>
class NumericValueToggle : public NumericToggle {
public:
    NumericValueToggle() {
        _inspectorMessage = std::string(DefaultMessage);
        _inspectorMessageOriginal = std::string(DefaultMessage);
    }
    NumericValueToggle(T value, bool isEnabled, std::string inspectorMessage) {
        Initialize(value, isEnabled, std::move(inspectorMessage));
    }

    void Initialize(T value, bool isEnabled, std::string message) {
        _value = _valueOriginal = value;
        _isEnabled = _isEnabledOriginal = isEnabled;
        _inspectorMessageOriginal = message;
        _inspectorMessage = std::move(message);
    }

    T Value() const { return _value; }
    void SetValue(T value) {
        _value = value;
        OnChanged();
    }
    // Exact comparison: a NaN is never the original.
    bool IsOriginalValue() const override { return _value == _valueOriginal; }

    void Reset() {
        _value = _valueOriginal;
        _isEnabled = _isEnabledOriginal;
        _inspectorMessage = _inspectorMessageOriginal;
    }
    void SoftReset() { Reset(); }

protected:
    T _value = static_cast<T>(UnsetInt);
    T _valueOriginal = static_cast<T>(UnsetInt);

    BOOST_DESCRIBE_CLASS(NumericValueToggle, (NumericToggle), (), (), (_value, _valueOriginal))
};

} // namespace VARNOK::Components::Utilities::Data
