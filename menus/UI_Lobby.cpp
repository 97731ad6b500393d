#include "menus/UI_Lobby.h"

#include "app/PlayerPrefs_T.h"

bool UI_Lobby::isFirstGamePlay() { return Quorv::PlayerPrefs_T::GetBool(IS_FIRST_GAME_PLAY_KEY, false); }
void UI_Lobby::set_isFirstGamePlay(bool value) { Quorv::PlayerPrefs_T::SetBool(IS_FIRST_GAME_PLAY_KEY, value, false); }
