// A scene component of the canvas popup layer that does nothing of its own.
#pragma once
#include "engine/scene/Component.h"

class HomeController : public engine::Component {};
