// A developer screen that edits the volume and pitch ranges of the sound
// items while the game runs: one row per item, three bars for the selected
// one. Edits stay in the sound manager for the run; nothing is stored.
#pragma once
#include <string>

#include "core/AudioController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIToggle.h"
#include "ui/UI_BasicMonitor.h"

class UI_AdminAudio : public UI_BasicMonitor {
 public:
  // A pitch bar at 1 stands for this pitch.
  static inline float MAX_PITCH = 10;
  static constexpr int ROWS_PER_LINE = 5;
  static constexpr float COLUMN_STEP = 250, LINE_STEP = 43;

  engine::Ref<engine::GameObject> UI_item;
  engine::Ref<engine::UIScrollBar> UI_controllerVolume, UI_controllerBasePitch, UI_controllerMaxPitch;
  engine::Ref<engine::UILabel> UI_controllerVolumeLabel, UI_controllerBasePitchLabel, UI_controllerMaxPitchLabel;
  engine::Ref<engine::UIToggle> _selectedItem;
  AudioController::Item* _selectedAudioItem = nullptr;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_item", &UI_AdminAudio::UI_item);
    f.field("UI_controllerVolume", &UI_AdminAudio::UI_controllerVolume);
    f.field("UI_controllerBasePitch", &UI_AdminAudio::UI_controllerBasePitch);
    f.field("UI_controllerMaxPitch", &UI_AdminAudio::UI_controllerMaxPitch);
    f.field("UI_controllerVolumeLabel", &UI_AdminAudio::UI_controllerVolumeLabel);
    f.field("UI_controllerBasePitchLabel", &UI_AdminAudio::UI_controllerBasePitchLabel);
    f.field("UI_controllerMaxPitchLabel", &UI_AdminAudio::UI_controllerMaxPitchLabel);
    f.method("UI_OnVolumeValueChange", &UI_AdminAudio::UI_OnVolumeValueChange);
    f.method("UI_OnBasePitchValueChange", &UI_AdminAudio::UI_OnBasePitchValueChange);
    f.method("UI_OnMaxPitchValueChange", &UI_AdminAudio::UI_OnMaxPitchValueChange);
  }

  void Start() override;
  void UI_OnItemClick(engine::UIToggle* uiToggle);
  void UI_OnVolumeValueChange();
  void UI_OnBasePitchValueChange();
  void UI_OnMaxPitchValueChange();
  void OnBack() override { Close(); }

  // A number as plain decimal text ("50", "2.5").
  static std::string Plain(float value);

 private:
  bool _setting = false;  // the bars follow a selection: their labels change, the item does not
};
