#pragma once

// A check and repair of one kind of value; enabled when made.
namespace VARNOK::Components::Utilities::Validators {

template <class T>
class Validator {
public:
    virtual ~Validator() = default;
    virtual bool IsValid(const T& value) const = 0;
    // The value made valid.
    virtual T Validate(const T& value) const = 0;

    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { m_isEnabled = value; }

private:
    bool m_isEnabled = true;
};

} // namespace VARNOK::Components::Utilities::Validators
