// The root of the backend protocol's message records. A record names itself
// with a message name and a route taken from its type's message attribute
// when it is made; a type without one keeps no name, the route "msg" and no
// log. Records read and write their members as JSON; their log text hides
// access tokens, signatures and account ids.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/JsonFields.h"

struct MessageAttribute {
  const char* Name;
  const char* Route;
  bool Log;
};

class MessageBase {
 public:
  static constexpr const char* DEFAULT_ROUTE = "msg";
  // What a log shows in place of a hidden member.
  static constexpr const char* REDACTED = "<redacted>";

  virtual ~MessageBase() = default;

  const std::string& Name() const { return name_; }
  bool Log() const { return log_; }
  const std::string& Route() const { return route_; }

  // {"Name": ..., "Log": ..., "Route": ..., and the record's own members}; no name reads as null.
  virtual nlohmann::json ToJson() const;
  // Reads the record's own members; its name, route and log stay those of its type.
  virtual void FromJson(const nlohmann::json& json);
  // The JSON text for a log, with every secret member (at any depth) hidden.
  std::string LogText() const;
  // The members that never reach a log.
  static bool IsSecretMember(const std::string& name);
  static nlohmann::json Redacted(const nlohmann::json& json);

 protected:
  MessageBase() = default;
  void Apply(const MessageAttribute& attribute) {
    name_ = attribute.Name;
    route_ = attribute.Route;
    log_ = attribute.Log;
  }
  void CopyName(const MessageBase& other) {
    name_ = other.name_;
    route_ = other.route_;
  }

 private:
  std::string name_;
  std::string route_ = DEFAULT_ROUTE;
  bool log_ = false;
};

// A record's own members as JSON through its Fields list.
template <class R>
nlohmann::json MessageJson(const R& record) {
  nlohmann::json j = record.MessageBase::ToJson();
  WriteJsonFields(const_cast<R&>(record), j);
  return j;
}

// The envelope of a request: the body record with its name and route.
class MessageData : public MessageBase {
 public:
  std::shared_ptr<MessageBase> Body;

  MessageData() = default;
  explicit MessageData(std::shared_ptr<MessageBase> messageBody) : Body(std::move(messageBody)) {
    if (Body) CopyName(*Body);
  }
  nlohmann::json ToJson() const override {
    nlohmann::json j = MessageBase::ToJson();
    j["Body"] = Body ? Body->ToJson() : nlohmann::json();
    return j;
  }
};

// Gives a record type its JSON from its Fields list.
template <class Self, class Base>
class MessageRecord : public Base {
 public:
  nlohmann::json ToJson() const override { return MessageJson(static_cast<const Self&>(*this)); }
  void FromJson(const nlohmann::json& json) override { ReadJsonFields(static_cast<Self&>(*this), json); }
};
