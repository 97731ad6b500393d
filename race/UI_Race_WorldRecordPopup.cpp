/*
 * Turns the advert's state into a label text and a button state. Update polls each frame, but the
 * work waits for the timer unless the caller forces it, and a forced call leaves the timer
 * untouched.
 */
#include "race/UI_Race_WorldRecordPopup.h"

#include "core/Localization.h"
#include "engine/core/Time.h"
#include "menus/UI_AdvertisePurchase.h"

REGISTER_COMPONENT(UI_Race_WorldRecordPopup);

void UI_Race_WorldRecordPopup::Awake() { _advertiseText = Localization::Get("ADVERTISE"); }

void UI_Race_WorldRecordPopup::UpdateAdvertiseRefrsh(bool ignoreUpdate) {
  if (!ignoreUpdate && !_updateAdvertiseRefreshTimeCount.Update(engine::Time::deltaTime())) return;
  if (!_advertise) return;
  UI_AdvertisePurchase::RefreshAdvertiseState(*_advertise, _advertiseDayTry, _advertiseText, _advertiseRefreshTime);
  const bool waiting = _advertise->isDayTry() && _advertiseRefreshTime.has_value();
  // The two flags are equal just when the button is in the wrong state, so the setter runs on a
  // change and not at every refresh.
  if (_UI_advertiseButton && _UI_advertiseButton->isEnabled() == waiting) _UI_advertiseButton->set_isEnabled(!waiting);
  // waiting implies that a refresh time is present, which makes reading it valid.
  if (_UI_advertiseLabel) _UI_advertiseLabel->set_text(waiting ? *_advertiseRefreshTime : _advertiseText);
}
