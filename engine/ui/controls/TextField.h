#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/input/PointerHandler.h"

#include <cstdint>
#include <string>

// A text input on a label. A touch on it selects it (its collider); while selected
// it takes the typed text (engine/input/Input.h): "\b" deletes the last character,
// "\n" or "\r" submits (onSubmit) and drops the selection, other characters are
// added when the validation allows them and the limit (in characters, 0 for none)
// is not reached. The label shows the value (as "*" for passwords) in the active
// text colour, or the default text in the label's own colour while the field is
// empty and not selected. The on-screen keyboard counts as shown while a field is
// selected.
namespace engine::ui {

class Label;

enum class Validation : int32_t { None, Integer, Float, Alphanumeric, Username, Name };
enum class InputType : int32_t { Standard, Password };

class TextField : public Behaviour, public IPointerHandler, public IDescribable {
public:
    Ref<Label> label;
    std::string defaultText;
    int32_t characterLimit = 0;
    Validation validation = Validation::None;
    InputType inputType = InputType::Standard;
    Color activeTextColor = Color::white();

    UiEvent<TextField&> onChange;
    UiEvent<TextField&> onSubmit;

    TextField() = default;
    TextField(const TextField& other);

    const std::string& value() const { return m_value; }
    // Sets the value as given (without validation or limit) and shows it.
    void SetValue(std::string value);
    bool isSelected() const { return m_selected; }
    // Selects the field (as a touch on it would) or drops the selection.
    void SetSelected(bool selected);
    // Whether the character would be accepted at the end of the value.
    bool Accepts(char32_t character) const;

    static TextField* selection();
    static bool keyboardVisible() { return selection() != nullptr; }

    void Start() override;
    void OnDisable() override;
    void OnSelect(bool selected) override;
    void OnInput(std::string_view text) override;
    void Describe(std::string& out) const override;

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    void Show();
    void Type(char32_t character);

    std::string m_value;
    bool m_selected = false;
    bool m_hasLabelColor = false;
    Color m_labelColor = Color::white();
};

} // namespace engine::ui
