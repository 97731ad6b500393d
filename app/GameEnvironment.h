// Environment and tuning constants; its fields come with the constants themselves.
#pragma once
#include "app/EasyDataAsset.h"

class GameEnvironment : public EasyDataAsset<GameEnvironment> {};
