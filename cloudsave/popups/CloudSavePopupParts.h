#pragma once
#include "cloudsave/CloudSave.h"
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/input/ClickEvent.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/popups/PopupScheme.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the cloud-save popups share: their texts and colours, the steps they ask of
// the screen controller, the template parts they are built of and the sign-in
// button with its idle and busy looks. Main thread only.
class UIButtonOverlayOff;

namespace Cloud::UI {

// ---- texts, colours, the controller
std::string Text(std::string_view key);
// The key's text with `argument` as {0}.
std::string Text(std::string_view key, const std::string& argument);
using refparts::SetText;
void SetColor(const engine::Ref<engine::ui::Label>& label, engine::Color color);
// A label in `color` with an outline in `outline`.
void SetColors(const engine::Ref<engine::ui::Label>& label, engine::Color color, engine::Color outline);
using refparts::SetActive;
void EnableCollider(const engine::Ref<engine::ui::BoxCollider>& collider, bool enabled);
// The fill's new height, and every anchored widget under it follows.
void AdjustHeight(const engine::Ref<engine::ui::Sprite>& fill, int32_t height);

void PushPopup(std::string_view name);
void QueuePopup(std::string_view name);
// The active popup, at the head of the queue.
void CloseActivePopup();
void CloseActivePopups(std::string_view upToAndIncluding);
std::string CurrentPopupName();
void QueueStateSlideIn(CloudSaveState state);
void QueueMessageSlideIn(std::string_view key);
void ShowTopBar(bool show);
// The state's name, or for Error the error's, as the analytics events carry it.
std::string StateName();
// The player's answer to the conflict: true once it is resolved that way. A conflict
// that ended while the question was up is not reported as resolved: false, and a
// state left at Conflict is looked at again.
bool ResolveConflict(bool toTheirs);
// Before a sign-in: the platform the player chose, on the phones.
void RecordAttemptedPlatform(bool withApple);

// ---- the sign-in buttons
struct SignInButton {
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::ui::Label> label;
    // The Game Center mark and text, shown in place of the label where the button
    // stands for the Game Center sign-in.
    engine::Ref<engine::GameObject> gameCenterGroup;
    engine::Ref<engine::ui::Label> gameCenterLabel;
    engine::Ref<UIButtonOverlayOff> overlay;
    engine::Ref<engine::GameObject> spinner;
    engine::Ref<engine::ui::BoxCollider> collider;

    // Label and group hidden, spinner shown, the button not available.
    void Busy();
    // Label shown, spinner hidden, the button normal and touchable.
    void Idle();
    bool IsBusy() const;
};
BOOST_DESCRIBE_STRUCT(SignInButton, (), (button, label, gameCenterGroup, gameCenterLabel, overlay, spinner, collider))

// ---- the progress cells: the save time, then two compared values of one side
struct ProgressCells {
    static constexpr size_t kCells = 3;
    std::array<engine::Ref<engine::ui::Label>, kCells> cells;
    std::array<engine::Ref<engine::GameObject>, kCells> improvements;
    // Optional: the value's icon, and backgrounds alternating down the cells.
    std::array<engine::Ref<engine::ui::Sprite>, kCells> icons;
    std::array<engine::Ref<engine::GameObject>, kCells> backgrounds;

    // The first cell the side's save time, then the first rows' values of that side
    // with their improvement marks.
    void Fill(DateTime savedAt, const std::vector<Internal::CloudSaveComparisonRow>& rows, bool local);
};
BOOST_DESCRIBE_STRUCT(ProgressCells, (), (cells, improvements, icons, backgrounds))
// Under `parent`, `spacing` apart from the top cell at `top`.
void ProgressCellsPart(engine::GameObject& parent, ProgressCells& into, float top, float spacing);

// ---- templates
// The path the screen's popup template is registered under.
std::string PopupTemplatePath(std::string_view screen);
// The popup's template built by build, ended by the popup scheme.
void BuildFramedPopup(engine::GameObject& root, const engine::Resources::TemplateBuilder& build);

// ---- template parts
// The framed popup's root (a panel, the scheme of `size`, the backdrop) and its fill
// of `width` by `height` that the body goes on, after the popup's own component.
engine::ui::Sprite* FramedRootPart(engine::GameObject& root, PopupScheme::Size size, int32_t width, int32_t height);
engine::ui::Label* LabelPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                             engine::Vector3 position);
engine::ui::Sprite* SpritePart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                               int32_t depth, engine::Vector3 position);
// An icon that keeps its art's shape inside a frame of `size` beside it ("<name>Frame").
engine::ui::Sprite* FittedIconPart(engine::GameObject& parent, std::string name, int32_t size, int32_t depth,
                                   engine::Vector3 position);
// Shows the sprite and fits it into its frame, where it has one.
void SetIcon(const engine::Ref<engine::ui::Sprite>& icon, const std::string& spriteName);
// A button of the house look, a label on it; taps call the method of `target`.
engine::ui::Sprite* ButtonPart(engine::GameObject& parent, engine::Component& target, std::string name,
                               engine::Vector3 position, engine::ui::ClickEvent::Method method, std::string methodName,
                               engine::ui::Label** label = nullptr);
// The sign-in button: a house button with a label, a spinner and, on the button that
// stands for Game Center, the Game Center group.
void SignInButtonPart(engine::GameObject& parent, engine::Component& target, SignInButton& into, std::string name,
                      engine::Vector3 position, engine::ui::ClickEvent::Method method, std::string methodName,
                      bool gameCenterGroup = true);
// The popup's own close button, calling the method (else the popup's ClosePopup);
// the frame puts it in the corner.
void CloseButtonPart(engine::GameObject& parent, engine::Component& popup, engine::Ref<engine::GameObject>* into,
                     engine::ui::ClickEvent::Method method = nullptr, std::string methodName = {});

} // namespace Cloud::UI
