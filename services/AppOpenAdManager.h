// Holder of the app-open adverts; the root only holds it.
#pragma once
#include "engine/scene/Component.h"

class AppOpenAdManager : public engine::Component {};
