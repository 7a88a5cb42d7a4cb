#pragma once
#include "engine/loop/Event.h"

// The project's one event type lives in the engine, which needs it too; game code
// names it without the namespace.
using engine::Connection;
using engine::Event;
