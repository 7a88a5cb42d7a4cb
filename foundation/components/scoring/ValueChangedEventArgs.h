#pragma once

// A value change: the new and the old value and their difference.
namespace VARNOK::Common::Events {

class ValueChangedEventArgs {
public:
    ValueChangedEventArgs(float newValue, float oldValue, float deltaValue)
        : m_newValue(newValue), m_oldValue(oldValue), m_deltaValue(deltaValue) {}
    float NewValue() const { return m_newValue; }
    float OldValue() const { return m_oldValue; }
    float DeltaValue() const { return m_deltaValue; }

private:
    float m_newValue;
    float m_oldValue;
    float m_deltaValue;
};

} // namespace VARNOK::Common::Events
