/*
 * Maps each global flag and volume to one preference key and keeps no copy here: the getters read
 * the store and the setters write it. A value not stored yet reads as its default, 1.0 for a
 * volume and false for a flag. The last argument of a setter decides whether the write is flushed
 * at once.
 */
#include "app/VariableSystem.h"

#include "app/PlayerPrefs_T.h"
#include "engine/io/PlayerPrefs.h"

using Quorv::PlayerPrefs_T;

// Volumes follow a slider and reach the device with the next flush of any owner.
float VariableSystem::volumeMusic() { return PlayerPrefs_T::GetFloat("volumeMusic", 1.0f); }
void VariableSystem::set_volumeMusic(float value) { PlayerPrefs_T::SetFloat("volumeMusic", value, false); }
float VariableSystem::volumeSFX() { return PlayerPrefs_T::GetFloat("volumeSFX", 1.0f); }
void VariableSystem::set_volumeSFX(float value) { PlayerPrefs_T::SetFloat("volumeSFX", value, false); }

bool VariableSystem::isFirstInstall() { return PlayerPrefs_T::GetBool("isFirstInstall", false); }
void VariableSystem::set_isFirstInstall(bool value) { PlayerPrefs_T::SetBool("isFirstInstall", value, true); }
// The key lacks the extra l of the method names; getter, setter and DeleteKeys must agree on the
// stored spelling.
bool VariableSystem::isFirstlLobby() { return PlayerPrefs_T::GetBool("isFirstLobby", false); }
void VariableSystem::set_isFirstlLobby(bool value) { PlayerPrefs_T::SetBool("isFirstLobby", value, true); }
bool VariableSystem::isFirstLoading() { return PlayerPrefs_T::GetBool("isFirstLoading", false); }
void VariableSystem::set_isFirstLoading(bool value) { PlayerPrefs_T::SetBool("isFirstLoading", value, true); }
bool VariableSystem::isFirstRace() { return PlayerPrefs_T::GetBool("isFirstRace", false); }
void VariableSystem::set_isFirstRace(bool value) { PlayerPrefs_T::SetBool("isFirstRace", value, true); }
bool VariableSystem::isPopupOld() { return PlayerPrefs_T::GetBool("isPopupOld", false); }
void VariableSystem::set_isPopupOld(bool value) { PlayerPrefs_T::SetBool("isPopupOld", value, true); }

// A key added to the accessors above must join this list too, or its value would outlive the
// reset.
void VariableSystem::DeleteKeys() {
  for (const char* key :
       {"volumeMusic", "volumeSFX", "isFirstInstall", "isFirstLobby", "isFirstLoading", "isFirstRace", "isPopupOld"})
    engine::PlayerPrefs::DeleteKey(key);
}
