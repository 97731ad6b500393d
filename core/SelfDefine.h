// An empty component base for the game's own behaviours.
#pragma once
#include "engine/Component.h"

class SelfDefine : public engine::Component {};
