/*
 * Announces a reached event. Show stores the event on the new popup, Start reads it for the title
 * and plays a sound, and the button closes the popup before opening the events screen.
 */
#include "menus/UI_EventPopup.h"

#include "core/AudioController.h"
#include "engine/scene/Content.h"
#include "menus/UI_Event.h"

REGISTER_COMPONENT(UI_EventPopup);

UI_EventPopup* UI_EventPopup::Show(GameData::EventData* event) {
  UI_EventPopup* popup = UI::Show<UI_EventPopup>(nullptr);
  if (popup) popup->data = event;
  return popup;
}

void UI_EventPopup::Start() {
  instance = this;
  if (UI_contents) UI_contents->set_text(data ? data->localizeTitle() : std::string());
  if (AudioController* audio = AudioController::instance()) audio->Play(SHOW_AUDIO_ID, nullptr);
}

void UI_EventPopup::UI_OnGetRewardClick() {
  Close();
  UI_Event::Show(true);
}
