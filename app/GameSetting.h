// User settings; the settings themselves come with their own load, save and apply.
#pragma once
#include "engine/scene/DataObject.h"

class GameSetting : public engine::DataObject {
 public:
  // Done-flags of the two one-time key migrations of the file store.
  bool bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID = false;
  bool bugFix_160502_ModifyDataByUserNameToDataByID = false;

  template <class F>
  static void Declare(F& f) {
    f.field("bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID",
            &GameSetting::bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID);
    f.field("bugFix_160502_ModifyDataByUserNameToDataByID",
            &GameSetting::bugFix_160502_ModifyDataByUserNameToDataByID);
  }
};
