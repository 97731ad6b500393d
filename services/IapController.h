// The store listener; the root holds it and nothing initialises it.
#pragma once
#include "engine/scene/Component.h"

class IapController : public engine::Component {};
