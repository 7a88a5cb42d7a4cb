#pragma once
#include "engine/math/Color.h"
#include "foundation/HookSlot.h"

#include <optional>
#include <string_view>

// The palette colours the loading screen takes by name ("midnight", "sun"...).
// Installed by the UI framework's palette (ui/framework/); until then the loading
// screen's widgets keep their own colours.
class ILoadingColors {
public:
    virtual ~ILoadingColors() = default;
    // None for a name the palette does not have.
    virtual std::optional<engine::Color> Color(std::string_view name) const = 0;
};

class LoadingColors : public HookSlot<ILoadingColors> {
public:
    static std::optional<engine::Color> Get(std::string_view name) { return Call<&ILoadingColors::Color>(name); }
};
