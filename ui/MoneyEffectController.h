// Pool of money and reward fly effects; the root holds it.
#pragma once
#include "engine/scene/Component.h"

class MoneyEffectController : public engine::Component {};
