// The signed-in backend account: its country, its ids on the backend and on
// the linked sign-in services, its display data and its role.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ReactiveProperty.h"
#include "services/JsonFields.h"

// The values are set by hand with a gap from 2 to 99, so they do not work as array indexes.
enum class UserRole { Player = 0, Tester = 1, Manager = 2, Admin = 99 };

class ProfileModel {
 public:
  std::string CountryCode;
  std::string TavroId;
  std::string FacebookId;
  std::string GoogleId;
  std::string GameCenterId;
  std::string AppleId;
  int DataVersion = 0;
  std::string DisplayName;
  std::string AvatarUrl;
  float LTVInApp = 0;
  bool NewlyCreated = false;
  bool UploadAll = false;
  bool IsHacker = false;
  ::UserRole UserRole = ::UserRole::Player;
  int Title = 0;
  BoolReactiveProperty Verified{false};
  std::map<std::string, nlohmann::json> Data;
  std::vector<std::string> ListKey;
  std::map<std::string, nlohmann::json> Settings;

  bool Verifed() const { return Verified.Value(); }

  // One list of name and member pairs serves both reading and writing, so a field added here
  // travels both ways. The strings are the JSON names, and changing one cuts the field off from
  // JSON already written. Verified is left out because its value sits inside a reactive property;
  // the two functions below carry it.
  template <class F>
  void Fields(F& f) {
    f("CountryCode", CountryCode);
    f("TavroId", TavroId);
    f("FacebookId", FacebookId);
    f("GoogleId", GoogleId);
    f("GameCenterId", GameCenterId);
    f("AppleId", AppleId);
    f("DataVersion", DataVersion);
    f("DisplayName", DisplayName);
    f("AvatarUrl", AvatarUrl);
    f("LTVInApp", LTVInApp);
    f("NewlyCreated", NewlyCreated);
    f("UploadAll", UploadAll);
    f("IsHacker", IsHacker);
    f("UserRole", UserRole);
    f("Title", Title);
    f("Data", Data);
    f("ListKey", ListKey);
    f("Settings", Settings);
  }
};

// The cast is needed because Fields is not const: the same references are assigned to when
// reading.
inline void to_json(nlohmann::json& j, const ProfileModel& p) {
  WriteJsonFields(const_cast<ProfileModel&>(p), j);
  j["Verified"] = p.Verified.Value();
}
// A "Verified" that is missing or not a boolean, such as 1 or "true", leaves the present value
// alone.
inline void from_json(const nlohmann::json& j, ProfileModel& p) {
  ReadJsonFields(p, j);
  if (auto it = j.find("Verified"); it != j.end() && it->is_boolean()) p.Verified.SetValue(it->get<bool>());
}
