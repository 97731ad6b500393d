#include "devtools/AdminShortcut.h"

#include "devtools/UI_AdminAudio.h"
#include "devtools/UI_AdminMotorbike.h"
#include "menus/UI_Lobby.h"

REGISTER_COMPONENT(AdminShortcut);

void AdminShortcut::OnGUI() {
  // Only over the lobby itself, not over an administrator screen already open.
  // (IsNullOrClose of a name is true while a screen of that name is on the stack.)
  if (!UI_Lobby::Instance || UI::IsNullOrClose("UI_AdminAudio") || UI::IsNullOrClose("UI_AdminMotorbike")) return;
  engine::DebugOverlay::buttonStyle().fontSize = FONT_SIZE;
  if (engine::DebugOverlay::Button(AUDIO_RECT, "Sound items")) UI::Show<UI_AdminAudio>();
  if (engine::DebugOverlay::Button(MOTORBIKE_RECT, "Motorbike tuning")) UI::Show<UI_AdminMotorbike>();
}
