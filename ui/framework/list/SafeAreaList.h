#pragma once
#include "engine/Forward.h"

// A scrolling list's panel kept clear of the notch and the home indicator, on a
// device whose safe area is restricted.
namespace SafeAreaList {

// Its anchors moved in by the top and bottom offsets; the next anchor update applies them.
void Inset(engine::ui::Widget& panel);

// Its clip fitted to its size again, or rows would still show under the bands.
void RefitClip(engine::ui::Widget& panel);

} // namespace SafeAreaList
