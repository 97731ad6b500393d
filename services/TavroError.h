// The backend's error reply: a code, a message and optional details, printed
// for logs and reports; and the exception that carries one.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/JsonFields.h"

enum class TavroErrorCode {
  Success = 0,
  Unknown = 1,
  UnknownSource = 2,
  ServerDown = -1,
  InvalidBuild = 1001,
  AccountBanned = 1002,
  MultiDeviceOnline = 1003,
  FACEBOOK_ALREADY_LINK = 1004,
  CheckInternet = 1005,
  Logining = 1006,
  NotLogin = 1007,
  UpdateRequire = 1008,
};

// Why a connection could not be made.
enum class CantConnectCode {
  NoInternet = 0,
  IAPCantInit = 1,
  VimbroIO_NoInternet = 2,
  Photon_Disconect = 3,
  PlayfabError = 4,
  FacebookError = 5,
};

// The member name of a code, or its number for a value that names no member.
std::string TavroErrorCodeName(TavroErrorCode code);

class TavroError {
 public:
  using Details = std::map<std::string, std::vector<std::string>>;

  TavroErrorCode Error = TavroErrorCode::Success;
  std::string ErrorMessage;
  bool ClearData = false;
  std::optional<Details> ErrorDetails;
  nlohmann::json CustomData;

  // "VimbroError(Code, Message)", or with " - Details: key: a, b | ..." before the bracket.
  std::string ToString() const;
  // The message, then a line "key: text" for every text of every detail.
  std::string GenerateErrorReport() const;

  template <class F>
  void Fields(F& f) {
    f("Error", Error);
    f("ErrorMessage", ErrorMessage);
    f("ClearData", ClearData);
    f("ErrorDetails", ErrorDetails);
    f("CustomData", CustomData);
  }

 private:
  // The report's scratch text, one per thread.
  static thread_local std::string _tempSb;
};

JSON_FIELDS_RECORD(TavroError)

class TavroException : public std::runtime_error {
 public:
  explicit TavroException(TavroError error) : std::runtime_error(error.ErrorMessage), error_(std::move(error)) {}
  const TavroError& Error() const { return error_; }
  void set_Error(TavroError error) { error_ = std::move(error); }
  TavroErrorCode ErrorCode() const { return error_.Error; }

 private:
  TavroError error_;
};

// Maps a connection problem to a message text; no texts are defined yet.
struct FennickErrorCodes {
  template <class Function>
  static std::string GetErrorCode(const Function&, CantConnectCode) {
    return std::string();
  }
};
