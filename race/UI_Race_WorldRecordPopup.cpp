#include "race/UI_Race_WorldRecordPopup.h"

#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/Time.h"

REGISTER_COMPONENT(UI_Race_WorldRecordPopup);

void UI_Race_WorldRecordPopup::Awake() { _advertiseText = Localization::Get("ADVERTISE"); }

void UI_Race_WorldRecordPopup::UpdateAdvertiseRefrsh(bool ignoreUpdate) {
  if (!ignoreUpdate && !_updateAdvertiseRefreshTimeCount.Update(engine::Time::deltaTime())) return;
  if (!_advertise) return;
  _advertise->UpdateDayTry();
  if (_advertise->dayTry() != _advertiseDayTry) {
    _advertiseDayTry = _advertise->dayTry();
    _advertiseText = _advertiseDayTry == -1
                         ? Localization::Get("ADVERTISE")
                         : stringTool::Format(Localization::Get("ADVERTISE ({0})"), {std::to_string(_advertiseDayTry)});
  }
  if (_advertise->UpdateCharge())
    _advertiseRefreshTime = _advertise->viewTime();
  else
    _advertiseRefreshTime.reset();
  const bool waiting = _advertise->isDayTry() && _advertiseRefreshTime.has_value();
  if (_UI_advertiseButton && _UI_advertiseButton->isEnabled() == waiting) _UI_advertiseButton->set_isEnabled(!waiting);
  if (_UI_advertiseLabel) _UI_advertiseLabel->set_text(waiting ? *_advertiseRefreshTime : _advertiseText);
}
