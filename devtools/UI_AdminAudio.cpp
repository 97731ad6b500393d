/*
 * Lays out a grid of sound rows at start, then selects the first. A selection copies the item's
 * stored values into the three bars, and from then on a moved bar writes straight back into that
 * same item. Both directions go through the same change handlers, so the _setting flag tells them
 * apart: while it is up, a handler refreshes its label and leaves the item alone.
 */
#include "devtools/UI_AdminAudio.h"

#include <cstdio>

#include "devtools/AdminRow.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(UI_AdminAudio);

std::string UI_AdminAudio::Plain(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

void UI_AdminAudio::Start() {
  UI_BasicMonitor::Start();
  AudioController* audio = AudioController::instance();
  if (!UI_item) return;
  const engine::Vector3 t = UI_item->transform()->localPosition();
  engine::Ref<engine::UIToggle> first;
  for (size_t i = 0; audio && i < audio->items.size(); ++i) {
    const int column = static_cast<int>(i) % ROWS_PER_LINE, line = static_cast<int>(i) / ROWS_PER_LINE;
    engine::UIToggle* toggle =
        AdminRow::Clone(UI_item.get(), audio->items[i].ID, {t.x + COLUMN_STEP * column, t.y - LINE_STEP * line, t.z},
                        [this](engine::UIToggle* row) { UI_OnItemClick(row); });
    if (!first) first = toggle;
  }
  // The template can go only now, since every clone is made from it and its position is the grid's
  // origin.
  engine::Destroy(UI_item.get());
  UI_item = nullptr;
  if (first) UI_OnItemClick(first.get());
}

void UI_AdminAudio::UI_OnItemClick(engine::UIToggle* uiToggle) {
  if (!uiToggle) return;
  uiToggle->set_value(true);
  _selectedItem = uiToggle;
  AudioController* audio = AudioController::existingInstance();
  // The row's object name is the item's ID, which is how a click finds its item.
  _selectedAudioItem = audio ? audio->IDToBaseItem(uiToggle->gameObject()->name()) : nullptr;
  if (!_selectedAudioItem) return;
  _setting = true;
  if (UI_controllerVolume) UI_controllerVolume->set_value(_selectedAudioItem->maxVolume);
  if (UI_controllerBasePitch) UI_controllerBasePitch->set_value(_selectedAudioItem->minPitch / MAX_PITCH);
  if (UI_controllerMaxPitch) UI_controllerMaxPitch->set_value(_selectedAudioItem->maxPitch / MAX_PITCH);
  _setting = false;
}

void UI_AdminAudio::UI_OnVolumeValueChange() {
  if (!_selectedAudioItem || !UI_controllerVolume) return;
  const float v = UI_controllerVolume->value();
  if (UI_controllerVolumeLabel) UI_controllerVolumeLabel->set_text(Plain(v * 100));
  if (_setting) return;
  _selectedAudioItem->maxVolume = v;
  // The stored difference must follow either end of the range: a maximum of 0.5 over a minimum of
  // 0.2 gives 0.3.
  _selectedAudioItem->diffVolume = v - _selectedAudioItem->minVolume;
}

void UI_AdminAudio::UI_OnBasePitchValueChange() {
  if (!_selectedAudioItem || !UI_controllerBasePitch) return;
  // A bar at 0.05 gives a pitch of 0.5 with MAX_PITCH at 10.
  const float p = UI_controllerBasePitch->value() * MAX_PITCH;
  if (UI_controllerBasePitchLabel) UI_controllerBasePitchLabel->set_text(Plain(p));
  if (_setting) return;
  _selectedAudioItem->minPitch = p;
  _selectedAudioItem->diffPitch = _selectedAudioItem->maxPitch - p;
}

void UI_AdminAudio::UI_OnMaxPitchValueChange() {
  if (!_selectedAudioItem || !UI_controllerMaxPitch) return;
  const float p = UI_controllerMaxPitch->value() * MAX_PITCH;
  if (UI_controllerMaxPitchLabel) UI_controllerMaxPitchLabel->set_text(Plain(p));
  if (_setting) return;
  _selectedAudioItem->maxPitch = p;
  _selectedAudioItem->diffPitch = p - _selectedAudioItem->minPitch;
}
