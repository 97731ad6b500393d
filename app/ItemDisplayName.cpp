/*
 * Uses an item's full name as its translation lookup key.
 */
#include "app/ItemDisplayName.h"

#include "app/SceneObjectData.h"
#include "core/Localization.h"

std::string ItemDisplayName(const SceneObjectData& item) { return Localization::Get(item.fullName()); }
