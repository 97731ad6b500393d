// An empty component base for the game's own behaviours.
#pragma once
#include "engine/scene/Component.h"

class SelfDefine : public engine::Component {};
