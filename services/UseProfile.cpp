#include "services/UseProfile.h"

#include "engine/io/PlayerPrefs.h"

bool UseProfile::IsFirstTimeInstall() { return engine::PlayerPrefs::GetInt("FIRST_TIME_INSTALL", 1) == 1; }

int UseProfile::CurrentLevel() { return engine::PlayerPrefs::GetInt("CURRENT_LEVEL", 1); }
