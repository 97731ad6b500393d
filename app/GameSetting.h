// User settings; the settings themselves come with their own load, save and apply.
#pragma once
#include "engine/DataObject.h"

class GameSetting : public engine::DataObject {};
