// The name a player reads of a catalogue item: its full name through the
// translation table (the English text is the key), where `name` is the
// catalogue's internal one.
#pragma once
#include <string>

class SceneObjectData;

std::string ItemDisplayName(const SceneObjectData& item);
