/*
 * Shows a reminder and, when it closes with the box ticked, stores today's date key in the
 * settings slot of its opener. IsSilencedToday compares that slot with the current key, so a
 * silence ends by itself when the date changes. Show does not ask it; the opener has to do so
 * first.
 */
#include "race/UI_SetWorldRecordPublicProfileMessage.h"

#include "app/GameSetting.h"
#include "engine/core/DateTime.h"
#include "engine/platform/UrlOpener.h"

REGISTER_COMPONENT(UI_SetWorldRecordPublicProfileMessage);

UI_SetWorldRecordPublicProfileMessage* UI_SetWorldRecordPublicProfileMessage::Show(int index) {
  auto* screen = UI::Show<UI_SetWorldRecordPublicProfileMessage>();
  if (screen) screen->_index = index;
  return screen;
}

int UI_SetWorldRecordPublicProfileMessage::TodayKey() {
  const engine::DateTime now = engine::DateTime::Now();
  // Month and day take two digits each: month 3, day 5 ends the key in 0305.
  return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

bool UI_SetWorldRecordPublicProfileMessage::IsSilencedToday(int index) {
  GameSetting* setting = GameSetting::Current();
  // No settings or no such slot counts as not silenced.
  if (!setting || index < 0 || index >= static_cast<int>(setting->setWorldRecordPublicProfileMessages.size()))
    return false;
  return setting->setWorldRecordPublicProfileMessages[static_cast<size_t>(index)] == TodayKey();
}

void UI_SetWorldRecordPublicProfileMessage::UI_OnHelpClick() { engine::UrlOpener::Open(HELP_URL); }

void UI_SetWorldRecordPublicProfileMessage::OnBack() {
  UI_BasicMonitor::OnBack();
  Close();
}

void UI_SetWorldRecordPublicProfileMessage::OnClose() {
  UI_BasicMonitor::OnClose();
  GameSetting* setting = GameSetting::Current();
  if (!setting || !UI_doNotShowThisMessageAgainForDay || !UI_doNotShowThisMessageAgainForDay->value()) return;
  if (_index < 0 || _index >= static_cast<int>(setting->setWorldRecordPublicProfileMessages.size())) return;
  setting->setWorldRecordPublicProfileMessages[static_cast<size_t>(_index)] = TodayKey();
  setting->Save();
}
