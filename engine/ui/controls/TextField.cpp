/*
 * Turns typed text into a validated value and shows it on a label. OnInput splits the text into
 * code points and hands them to Type, which edits a copy of the value and passes it to SetValue;
 * that stores it, refreshes the label through Show and raises onChange. Selection is requested
 * from the EventSystem, while OnSelect records the outcome in m_selected and in g_selection, the
 * one selected field shared by all instances.
 */
#include "engine/ui/controls/TextField.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Markup.h"

namespace engine::ui {

namespace {

TextField* g_selection = nullptr;

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as
    // one character.
    for (char c : text)
        n += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return n;
}

// The UTF-8 code points of a text, in order.
template <class F>
void ForEachCodePoint(std::string_view text, F&& f) {
    ParsedMarkup parsed;
    ParseMarkup(text, false, parsed);
    for (const MarkupGlyph& glyph : parsed.glyphs)
        f(glyph.character);
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// m_selected is left out, so a copy starts unselected. The saved label colour is carried over
// because the copied label may be showing activeTextColor, which Show would otherwise record as
// the label's own.
TextField::TextField(const TextField& other)
    : Behaviour(other), IDescribable(other), label(other.label), defaultText(other.defaultText),
      characterLimit(other.characterLimit), validation(other.validation), inputType(other.inputType),
      activeTextColor(other.activeTextColor), onChange(other.onChange), onSubmit(other.onSubmit),
      m_value(other.m_value), m_hasLabelColor(other.m_hasLabelColor), m_labelColor(other.m_labelColor) {}

void TextField::OnInstantiated(const CloneMap& map) {
    map.Remap(label);
}

void TextField::SetValue(std::string value) {
    // An unchanged value refreshes the label but raises no onChange.
    if (value == m_value) {
        Show();
        return;
    }
    m_value = std::move(value);
    Show();
    onChange.Invoke(*this);
}

void TextField::Show() {
    Label* target = label.get();
    if (!target) return;
    // The label's own colour must be read once, before the first SetColor below replaces it.
    if (!m_hasLabelColor) {
        m_labelColor = target->color();
        m_hasLabelColor = true;
    }
    if (m_value.empty() && !m_selected) {
        target->SetSupportEncoding(true);
        target->SetText(defaultText);
        target->SetColor(m_labelColor);
        return;
    }
    // Typed brackets are text, not markup.
    target->SetSupportEncoding(false);
    target->SetText(inputType == InputType::Password ? std::string(CharacterCount(m_value), '*') : m_value);
    target->SetColor(activeTextColor);
}

void TextField::SetSelected(bool selected) {
    if (selected)
        EventSystem::SetSelectedObject(gameObject());
    else if (EventSystem::selectedObject() == gameObject())
        EventSystem::SetSelectedObject(nullptr);
}

bool TextField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (characterLimit > 0 && CharacterCount(m_value) >= static_cast<size_t>(characterLimit)) return false;
    switch (validation) {
    case Validation::None:
        return true;
    case Validation::Integer:
        // The rules look just at what is already there, since typing appends: a minus sign is
        // taken only as the first character, so "12" refuses it.
        return IsDigit(c) || (c == '-' && m_value.empty());
    case Validation::Float:
        return IsDigit(c) || (c == '-' && m_value.empty()) || (c == '.' && m_value.find('.') == std::string::npos);
    case Validation::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case Validation::Username:
        return IsDigit(c) || IsAsciiLetter(c) || c == '_';
    case Validation::Name:
        return IsAsciiLetter(c) || c >= 0x80 || (c == ' ' && !m_value.empty() && m_value.back() != ' ') ||
               (c == '\'' && !m_value.empty());
    }
    return false;
}

void TextField::Type(char32_t c) {
    if (c == '\b') {
        if (m_value.empty()) return;
        // Steps back over continuation bytes to the lead byte, so a whole character goes. For "aé"
        // (61 C3 A9) end moves from 2 to 1 and "a" remains.
        size_t end = m_value.size() - 1;
        while (end > 0 && (static_cast<uint8_t>(m_value[end]) & 0xC0) == 0x80)
            --end;
        std::string value = m_value.substr(0, end);
        SetValue(std::move(value));
        return;
    }
    if (!Accepts(c)) return;
    if (validation == Validation::Username && c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    // Capitalises the first letter of each word: typing "ann lee" gives "Ann Lee". Letters typed
    // as capitals stay as they are.
    if (validation == Validation::Name && IsAsciiLetter(c) && (m_value.empty() || m_value.back() == ' ') && c >= 'a')
        c = c - 'a' + 'A';
    std::string value = m_value;
    AppendUtf8(value, c);
    SetValue(std::move(value));
}

TextField* TextField::selection() {
    return g_selection;
}

void TextField::Start() {
    Show();
}

void TextField::OnDisable() {
    if (m_selected) SetSelected(false);
    // SetSelected does nothing when the EventSystem has another object selected. The field then
    // clears its own state here, so that g_selection does not go on pointing to a disabled field.
    if (m_selected) OnSelect(false);
}

void TextField::OnSelect(bool selected) {
    m_selected = selected;
    // Deselecting clears the shared pointer only if it still names this field; another field may
    // have been selected in the meantime.
    if (selected)
        g_selection = this;
    else if (g_selection == this)
        g_selection = nullptr;
    Show();
}

void TextField::OnInput(std::string_view text) {
    if (!m_selected) return;
    bool submitted = false;
    ForEachCodePoint(text, [&](char32_t c) {
        // Whatever follows a line break in the same text is dropped: "ab\ncd" adds "ab" and
        // submits.
        if (submitted) return;
        if (c == '\n' || c == '\r') {
            submitted = true;
            return;
        }
        Type(c);
    });
    if (submitted) {
        // Raised before the selection is dropped and after the characters ahead of the line break
        // were added, so handlers read the finished value.
        onSubmit.Invoke(*this);
        SetSelected(false);
    }
}

void TextField::Describe(std::string& out) const {
    out += "[TextField ";
    // Passwords are masked in the description too, which shows only their length.
    dump::Quoted(out, inputType == InputType::Password ? std::string(CharacterCount(m_value), '*') : m_value);
    if (m_selected) out += " selected";
    out += ']';
}

} // namespace engine::ui
