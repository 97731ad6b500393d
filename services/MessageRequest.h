// The requests of the backend protocol, each named by its message attribute,
// and the device record a login sends.
#pragma once
#include <map>
#include <string>

#include "services/DataField.h"
#include "services/MessageBase.h"

// The common base of the requests. It never calls Apply, so a bare one has no name; each derived
// request sets its own in its constructor.
class MessageRequest : public MessageRecord<MessageRequest, MessageBase> {
 public:
  // Empty, yet it has to exist: MessageRecord's ToJson and FromJson call Fields on the type.
  // Derived requests hide it with their own list and need not call it, as there is nothing here to
  // add.
  template <class F>
  void Fields(F&) {}
};

// How a cloud value is combined with the stored one.
enum class AggregateType { ADDED = 1, OVERRIDE = 2 };

// MessageRecord is given the class itself, so its ToJson reaches this Fields list; passing another
// type there would write the wrong members. The same pattern holds for the requests below.
class MobileLoginRequest : public MessageRecord<MobileLoginRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"MOBILE_LOGIN_REQUEST", "msg", true};
  // Runs after the base constructors, so it replaces the default empty name, the route and the log
  // flag.
  MobileLoginRequest() { Apply(Attribute); }
  std::string DeviceId;
  int AppVersion = 0;
  std::string OS;
  std::string DeviceModel;
  int Platform = 0;
  std::string AppsflyerId;
  std::string AdvertisingId;
  bool FirstOpen = false;
  // Sent as it is, but replaced in LogText because its JSON name is on the secret list.
  std::string AccessToken;
  std::string PackageName;
  int DataVersion = 0;
  template <class F>
  void Fields(F& f) {
    // The text is the JSON name and is matched exactly, so changing it changes the protocol, while
    // the C++ member can be renamed freely. A member that is not listed is neither sent nor read.
    f("DeviceId", DeviceId);
    f("AppVersion", AppVersion);
    f("OS", OS);
    f("DeviceModel", DeviceModel);
    f("Platform", Platform);
    f("AppsflyerId", AppsflyerId);
    f("AdvertisingId", AdvertisingId);
    f("FirstOpen", FirstOpen);
    f("AccessToken", AccessToken);
    f("PackageName", PackageName);
    f("DataVersion", DataVersion);
  }
};

// AccessToken and Signature are hidden in a log; the device members stay readable there.
class FBLinkRequest : public MessageRecord<FBLinkRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"FB_LINK_REQUEST_V2", "msg", true};
  FBLinkRequest() { Apply(Attribute); }
  std::string AccessToken;
  std::string DeviceId;
  std::string OS;
  std::string DeviceModel;
  int Platform = 0;
  int DataVersion = 0;
  std::string Signature;
  template <class F>
  void Fields(F& f) {
    f("AccessToken", AccessToken);
    f("DeviceId", DeviceId);
    f("OS", OS);
    f("DeviceModel", DeviceModel);
    f("Platform", Platform);
    f("DataVersion", DataVersion);
    f("Signature", Signature);
  }
};

class DeviceDataRequest : public MessageRecord<DeviceDataRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"DEVICE_UPLOAD_REQUEST", "msg", true};
  DeviceDataRequest() { Apply(Attribute); }
  int DataVersion = 0;
  // Written as one JSON object with an entry per key, each value through DataField's own
  // conversion. An empty map gives an empty object or null, depending on nlohmann's conversion,
  // not a missing member.
  std::map<std::string, DataField> Data;
  template <class F>
  void Fields(F& f) {
    f("DataVersion", DataVersion);
    f("Data", Data);
  }
};

// Carries only the new name; nothing in the record limits its length or content.
class SetNameRequest : public MessageRecord<SetNameRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"SET_NAME", "msg", true};
  SetNameRequest() { Apply(Attribute); }
  std::string DisplayName;
  template <class F>
  void Fields(F& f) {
    f("DisplayName", DisplayName);
  }
};

class ConversionRequest : public MessageRecord<ConversionRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"CONVERSION_REQUEST", "msg", true};
  ConversionRequest() { Apply(Attribute); }
  std::string Af_status;
  // The JSON names keep this mixed spelling, so they must not be tidied to match the other
  // records.
  std::string Media_source;
  std::string Campaign;
  int Cost_cents_USD = 0;
  template <class F>
  void Fields(F& f) {
    f("Af_status", Af_status);
    f("Media_source", Media_source);
    f("Campaign", Campaign);
    f("Cost_cents_USD", Cost_cents_USD);
  }
};

// Three free texts; those left unset are sent as empty strings, not left out.
class LogDongbo : public MessageRecord<LogDongbo, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"LOG_DONG_BO", "msg", true};
  LogDongbo() { Apply(Attribute); }
  std::string Reason;
  std::string Action;
  std::string Note;
  template <class F>
  void Fields(F& f) {
    f("Reason", Reason);
    f("Action", Action);
    f("Note", Note);
  }
};

// One key with its new value and the way to combine it with the stored one.
class UpdateCloudDataRequest : public MessageRecord<UpdateCloudDataRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"UPDATE_CLOUD_DATA_REQUEST", "msg", true};
  UpdateCloudDataRequest() { Apply(Attribute); }
  // Delegates to the default constructor first, so Apply has run before the members are filled.
  UpdateCloudDataRequest(std::string key, nlohmann::json value, AggregateType updateType) : UpdateCloudDataRequest() {
    Key = std::move(key);
    Value = std::move(value);
    UpdateType = updateType;
  }
  // Wraps the text as a JSON string, so "12" is sent as "12" and not as the number 12, and always
  // asks for OVERRIDE. Use the three-argument form for numbers or for ADDED.
  UpdateCloudDataRequest(std::string key, const std::string& value)
      : UpdateCloudDataRequest(std::move(key), nlohmann::json(value), AggregateType::OVERRIDE) {}
  std::string Key;
  // Holds any JSON type; it is null until set and is then sent as null.
  nlohmann::json Value;
  // The default differs from the text constructor's OVERRIDE, so a record filled member by member
  // must set this itself.
  AggregateType UpdateType = AggregateType::ADDED;
  template <class F>
  void Fields(F& f) {
    f("Key", Key);
    f("Value", Value);
    // Goes out as the enum's number, 1 or 2.
    f("UpdateType", UpdateType);
  }
};

// GoogleId is hidden in a log, while the display name and avatar address are not.
class GoogleLoginRequest : public MessageRecord<GoogleLoginRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"GOOGLE_LOGIN_REQUEST", "msg", true};
  GoogleLoginRequest() { Apply(Attribute); }
  std::string GoogleId;
  std::string DisplayName;
  std::string AvatarUrl;
  int DataVersion = 0;
  template <class F>
  void Fields(F& f) {
    f("GoogleId", GoogleId);
    f("DisplayName", DisplayName);
    f("AvatarUrl", AvatarUrl);
    f("DataVersion", DataVersion);
  }
};

// Like the Google login but without an avatar; GameCenterId is on the secret list too.
class GameCenterLoginRequest : public MessageRecord<GameCenterLoginRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"GAMECENTER_LOGIN_REQUEST", "msg", true};
  GameCenterLoginRequest() { Apply(Attribute); }
  std::string GameCenterId;
  std::string DisplayName;
  int DataVersion = 0;
  template <class F>
  void Fields(F& f) {
    f("GameCenterId", GameCenterId);
    f("DisplayName", DisplayName);
    f("DataVersion", DataVersion);
  }
};

// Carries no DataVersion, unlike the other two account logins above.
class AppleLoginRequest : public MessageRecord<AppleLoginRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"APPLE_LOGIN_REQUEST", "msg", true};
  AppleLoginRequest() { Apply(Attribute); }
  std::string AppleId;
  std::string DisplayName;
  template <class F>
  void Fields(F& f) {
    f("AppleId", AppleId);
    f("DisplayName", DisplayName);
  }
};

// The one request here with a route other than "msg"; an envelope built around it takes over
// "energy".
class BuyEnergyRequest : public MessageRecord<BuyEnergyRequest, MessageRequest> {
 public:
  static constexpr MessageAttribute Attribute{"BUY", "energy", true};
  // What the energy is paid with.
  static constexpr int COIN = 0, VIDEO = 1, GEM = 2, INAPP = 3;
  BuyEnergyRequest() { Apply(Attribute); }
  // Sent as a plain number; a record made without a factory function asks to pay with coins.
  int Type = COIN;
  static BuyEnergyRequest CreateBuyByCoinRequest() { return Make(COIN); }
  static BuyEnergyRequest CreateBuyByVideoRequest() { return Make(VIDEO); }
  static BuyEnergyRequest CreateBuyByGemRequest() { return Make(GEM); }
  static BuyEnergyRequest CreateBuyByInappRequest() { return Make(INAPP); }
  template <class F>
  void Fields(F& f) {
    f("Type", Type);
  }

 private:
  // Shared by the four factory functions, so a request always gets its name and route from the
  // constructor and only the kind differs.
  static BuyEnergyRequest Make(int type) {
    BuyEnergyRequest r;
    r.Type = type;
    return r;
  }
};

// Not a message: the device a login describes.
struct TavroDeviceInfo {
  // The first seven members have the same names and types as those of MobileLoginRequest;
  // PushToken exists only here.
  std::string DeviceId;
  int AppVersion = 0;
  std::string OS;
  std::string DeviceModel;
  int Platform = 0;
  std::string AppsflyerId;
  std::string AdvertisingId;
  std::string PushToken;
  template <class F>
  void Fields(F& f) {
    f("DeviceId", DeviceId);
    f("AppVersion", AppVersion);
    f("OS", OS);
    f("DeviceModel", DeviceModel);
    f("Platform", Platform);
    f("AppsflyerId", AppsflyerId);
    f("AdvertisingId", AdvertisingId);
    f("PushToken", PushToken);
  }
};
// Uses the macro instead of MessageRecord because the type has no name or route; its JSON holds
// just the members listed above.
JSON_FIELDS_RECORD(TavroDeviceInfo)
