/*
 * Builds a record's JSON and a log text from it. LogText goes through the virtual ToJson, so
 * members of derived records are included, and then through Redacted, which builds a new tree and
 * leaves the record unchanged.
 */
#include "services/MessageBase.h"

#include <array>

nlohmann::json MessageBase::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  j["Name"] = name_.empty() ? nlohmann::json() : nlohmann::json(name_);
  j["Log"] = log_;
  j["Route"] = route_;
  return j;
}

void MessageBase::FromJson(const nlohmann::json&) {}

// The match is exact and case-sensitive, so a new secret member needs its exact JSON name here.
bool MessageBase::IsSecretMember(const std::string& name) {
  static const std::array<const char*, 8> secrets = {"AccessToken", "Signature", "TavroId",      "VimbroId",
                                                     "FacebookId",  "GoogleId",  "GameCenterId", "AppleId"};
  for (const char* s : secrets)
    if (name == s) return true;
  return false;
}

nlohmann::json MessageBase::Redacted(const nlohmann::json& json) {
  if (json.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& v : json) out.push_back(Redacted(v));
    return out;
  }
  if (!json.is_object()) return json;
  nlohmann::json out = nlohmann::json::object();
  for (auto it = json.begin(); it != json.end(); ++it) {
    // A null or empty secret stays visible as unset; any other value is replaced whole, nested
    // content included.
    bool hide = IsSecretMember(it.key()) && !(it->is_null() || (it->is_string() && it->get_ref<const std::string&>().empty()));
    out[it.key()] = hide ? nlohmann::json(REDACTED) : Redacted(*it);
  }
  return out;
}

std::string MessageBase::LogText() const { return Redacted(ToJson()).dump(); }
