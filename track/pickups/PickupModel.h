#pragma once
#include "engine/scene/GameObject.h"

// The model of a pooled pickup or coin sits in a placeholder on its root, filled
// on first use and kept while the instance goes back and forth to the pool.
// Nothing for an instance without a placeholder lifecycle.
void FillPlaceholderModel(engine::GameObject& instance);
