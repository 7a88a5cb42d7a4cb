#pragma once
#include "ui/menus/hooks/DiagnosticControl.h"

// Lays the hidden diagnostic button over the part the menu offers, the part's size.
namespace DevTools {

class DiagnosticControlSource : public IDiagnosticControl {
public:
    void PlaceOver(engine::GameObject& part) override;
};

} // namespace DevTools
