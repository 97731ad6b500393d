/*
 * Renders an error as text in two shapes: a single line that names the code, and a report that
 * leaves the code out and gives each detail text its own line. Both walk the details in key order,
 * since they sit in a std::map.
 */
#include "services/TavroError.h"


thread_local std::string TavroError::_tempSb;

std::string TavroErrorCodeName(TavroErrorCode code) {
  switch (code) {
    case TavroErrorCode::Success: return "Success";
    case TavroErrorCode::Unknown: return "Unknown";
    case TavroErrorCode::UnknownSource: return "UnknownSource";
    case TavroErrorCode::ServerDown: return "ServerDown";
    case TavroErrorCode::InvalidBuild: return "InvalidBuild";
    case TavroErrorCode::AccountBanned: return "AccountBanned";
    case TavroErrorCode::MultiDeviceOnline: return "MultiDeviceOnline";
    case TavroErrorCode::FACEBOOK_ALREADY_LINK: return "FACEBOOK_ALREADY_LINK";
    case TavroErrorCode::CheckInternet: return "CheckInternet";
    case TavroErrorCode::Logining: return "Logining";
    case TavroErrorCode::NotLogin: return "NotLogin";
    case TavroErrorCode::UpdateRequire: return "UpdateRequire";
  }
  return std::to_string(static_cast<int>(code));
}

std::string TavroError::ToString() const {
  std::string text = "VimbroError(" + TavroErrorCodeName(Error) + ", " + ErrorMessage;
  // Absent details end the text here, while a present but empty map still prints " - Details: ".
  if (!ErrorDetails) return text + ")";
  text += " - Details: ";
  for (const auto& [key, texts] : *ErrorDetails) {
    text += key + ": ";
    for (size_t i = 0; i < texts.size(); ++i) text += (i ? ", " : "") + texts[i];
    text += " | ";
  }
  return text + ")";
}

std::string TavroError::GenerateErrorReport() const {
  // The thread's previous report is still in the buffer, so it is emptied first; the return copies
  // it, so earlier results stay intact.
  _tempSb.clear();
  _tempSb += ErrorMessage;
  if (ErrorDetails)
    for (const auto& [key, texts] : *ErrorDetails)
      for (const auto& t : texts) {
        _tempSb += '\n';
        _tempSb += key;
        _tempSb += ": ";
        _tempSb += t;
      }
  return _tempSb;
}
