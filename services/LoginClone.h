// A component of the account screens' templates that does nothing: kept so
// templates that name it still load.
#pragma once
#include "engine/scene/Component.h"

class LoginClone : public engine::Component {};
