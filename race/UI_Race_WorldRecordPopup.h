// Labels an advert button with the advert's remaining daily tries, or with
// the time to its next charge while it has none and is refilling (the button
// is then off).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/TimeItemData.h"
#include "core/TimeCount.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

class UI_Race_WorldRecordPopup : public engine::Component {
 public:
  engine::Ref<engine::UIButton> _UI_advertiseButton;
  engine::Ref<engine::UILabel> _UI_advertiseLabel;

  template <class F>
  static void Declare(F& f) {
    f.field("_UI_advertiseButton", &UI_Race_WorldRecordPopup::_UI_advertiseButton);
    f.field("_UI_advertiseLabel", &UI_Race_WorldRecordPopup::_UI_advertiseLabel);
  }

  // Opens nothing: no popup is made for it.
  static UI_Race_WorldRecordPopup* Show(std::function<void()> onRefresh) {
    (void)onRefresh;
    return nullptr;
  }

  // The advert item the button stands for (none by default: the button stays as authored).
  void set_advertise(TimeItemData* advertise) { _advertise = advertise; }
  void UpdateAdvertiseRefrsh(bool ignoreUpdate);
  const std::string& advertiseText() const { return _advertiseText; }

  void Awake() override;
  void Update() override { UpdateAdvertiseRefrsh(false); }

 private:
  TimeItemData* _advertise = nullptr;
  int _advertiseDayTry = -1;
  std::string _advertiseText;
  std::optional<std::string> _advertiseRefreshTime;
  TimeCount _updateAdvertiseRefreshTimeCount{0.5f, false};
};
