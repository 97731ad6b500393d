// The authored reward table; its records come with the reward boxes.
#pragma once
#include "engine/scene/DataObject.h"

class GiftDatabase : public engine::DataObject {};
