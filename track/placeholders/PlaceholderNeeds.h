#pragma once
#include "engine/scene/Transform.h"

#include <cstdint>
#include <unordered_map>

// What the placeholders in a template can hold at once, by template: one instance of
// every candidate (in the current theme) of every placeholder in its hierarchy, one
// activity of every track event there, and what those instances' own placeholders
// hold in turn. A pool sized from it does not grow while the template's instances
// are filled.
using TemplateNeeds = std::unordered_map<engine::Transform*, int32_t>;

// Adds `times` instances of the template's needs to `needs`.
void AddPlaceholderNeeds(const engine::Transform& templateRoot, int32_t times, TemplateNeeds& needs);
