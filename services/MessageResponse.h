// The replies of the backend protocol: a status with a body or an error, and
// the link, configuration, data and login replies built on it.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/MessageBase.h"
#include "services/TavroError.h"

// The base of the replies. Its name, route and log flag stay at the defaults, as no reply calls
// Apply.
class MessageResponse : public MessageRecord<MessageResponse, MessageBase> {
 public:
  static constexpr int STATUS_SUCCESS = 1;
  int Status = 0;
  std::string Msg;
  // Kept as raw JSON, so it accepts any shape; null when the reply has none.
  nlohmann::json Body;
  // Written as null when empty. On reading, null clears it, while a missing member leaves it as it
  // was, so reuse of a record can keep an old error.
  std::optional<TavroError> Error;

  // Looks at Status alone: a reply with status 1 counts as a success even if Error is set.
  bool IsSuccess() const { return Status == STATUS_SUCCESS; }
  // What a reply does once received; nothing by default.
  virtual void Execute() {}

  template <class F>
  void Fields(F& f) {
    f("Status", Status);
    f("Msg", Msg);
    f("Body", Body);
    f("Error", Error);
  }
};

// Read from its number without a range check, so an unknown value from the server is kept and
// matches none of these.
enum class LinkFBType { FirstLink = 0, LinkNewDevice = 1, ReLogin = 2 };

class LinkResponse : public MessageRecord<LinkResponse, MessageResponse> {
 public:
  std::string VimbroId;
  LinkFBType LinkType = LinkFBType::FirstLink;
  std::string DisplayName;
  std::string AvatarUrl;
  std::string FacebookId;
  std::string GoogleId;
  std::string GameCenterId;
  std::string AppleId;
  // Values keep their own JSON types, so a reader must check the type before using one.
  std::map<std::string, nlohmann::json> Data;
  bool UploadAll = false;
  int DataVersion = 0;
  std::vector<std::string> ListKey;
  template <class F>
  void Fields(F& f) {
    // This list hides the base's, so the base must be called by hand. Without it Status would stay
    // 0 and IsSuccess would be false for every parsed reply.
    MessageResponse::Fields(f);
    f("VimbroId", VimbroId);
    f("LinkType", LinkType);
    f("DisplayName", DisplayName);
    f("AvatarUrl", AvatarUrl);
    f("FacebookId", FacebookId);
    f("GoogleId", GoogleId);
    f("GameCenterId", GameCenterId);
    f("AppleId", AppleId);
    f("Data", Data);
    f("UploadAll", UploadAll);
    f("DataVersion", DataVersion);
    f("ListKey", ListKey);
  }
};

class RemoteConfigResponse : public MessageRecord<RemoteConfigResponse, MessageResponse> {
 public:
  // Values must be JSON strings here; a number such as 5 throws instead of being turned into text.
  std::map<std::string, std::string> Data;
  template <class F>
  void Fields(F& f) {
    MessageResponse::Fields(f);
    f("Data", Data);
  }
};

class AllKeyResponse : public MessageRecord<AllKeyResponse, MessageResponse> {
 public:
  // Reading replaces the whole list and does not append to it.
  std::vector<std::string> ListKey;
  template <class F>
  void Fields(F& f) {
    MessageResponse::Fields(f);
    f("ListKey", ListKey);
  }
};

class DataChangedResponse : public MessageRecord<DataChangedResponse, MessageResponse> {
 public:
  int DataVersion = 0;
  std::string Message;
  // Data and DataProtected are read separately, and the same key may stand in both.
  std::map<std::string, nlohmann::json> Data;
  std::map<std::string, nlohmann::json> DataProtected;
  std::vector<std::string> ListKey;
  template <class F>
  void Fields(F& f) {
    MessageResponse::Fields(f);
    f("DataVersion", DataVersion);
    f("Message", Message);
    f("Data", Data);
    f("DataProtected", DataProtected);
    f("ListKey", ListKey);
  }
};

class OnUserLogin : public MessageRecord<OnUserLogin, MessageResponse> {
 public:
  // Stays false when the reply leaves it out; the JSON name has the same capital D.
  bool FirstLoginToDay = false;
  template <class F>
  void Fields(F& f) {
    MessageResponse::Fields(f);
    f("FirstLoginToDay", FirstLoginToDay);
  }
};
