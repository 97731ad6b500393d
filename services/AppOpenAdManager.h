// Holder of the app-open adverts; the root only holds it.
#pragma once
#include "engine/Component.h"

class AppOpenAdManager : public engine::Component {};
