// The store listener; the root holds it and nothing initialises it.
#pragma once
#include "engine/Component.h"

class IapController : public engine::Component {};
