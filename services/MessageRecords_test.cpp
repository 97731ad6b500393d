/*
 * Checks the message records without a server: what each type calls itself, what its JSON holds,
 * how replies are read back and what reaches a log. Records are built in place or parsed from
 * literal JSON, and the checks go through the public members, so the tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "services/MessageBase.h"
#include "services/MessageRequest.h"
#include "services/MessageResponse.h"

namespace {

// One row of the naming table. The factory returns the base type, so the checks see a record as
// the sending code would, through MessageBase and its virtual ToJson.
struct NameCase {
  const char* type;
  std::function<std::unique_ptr<MessageBase>()> make;
  const char* name;  // null: no name
  const char* route;
  bool log;
};

}  // namespace

// A new record type needs a row here. The rows with a null name are types whose constructors never
// call Apply, so they show the defaults of MessageBase: no name, the route "msg" and no log.
TEST(MessageRecordsTest, EachRecordTakesItsNameRouteAndLogFromItsType) {
  std::vector<NameCase> cases = {
      {"MobileLoginRequest", [] { return std::make_unique<MobileLoginRequest>(); }, "MOBILE_LOGIN_REQUEST", "msg", true},
      {"FBLinkRequest", [] { return std::make_unique<FBLinkRequest>(); }, "FB_LINK_REQUEST_V2", "msg", true},
      {"DeviceDataRequest", [] { return std::make_unique<DeviceDataRequest>(); }, "DEVICE_UPLOAD_REQUEST", "msg", true},
      {"SetNameRequest", [] { return std::make_unique<SetNameRequest>(); }, "SET_NAME", "msg", true},
      {"ConversionRequest", [] { return std::make_unique<ConversionRequest>(); }, "CONVERSION_REQUEST", "msg", true},
      {"LogDongbo", [] { return std::make_unique<LogDongbo>(); }, "LOG_DONG_BO", "msg", true},
      {"UpdateCloudDataRequest", [] { return std::make_unique<UpdateCloudDataRequest>(); }, "UPDATE_CLOUD_DATA_REQUEST",
       "msg", true},
      {"GoogleLoginRequest", [] { return std::make_unique<GoogleLoginRequest>(); }, "GOOGLE_LOGIN_REQUEST", "msg", true},
      {"GameCenterLoginRequest", [] { return std::make_unique<GameCenterLoginRequest>(); }, "GAMECENTER_LOGIN_REQUEST",
       "msg", true},
      {"AppleLoginRequest", [] { return std::make_unique<AppleLoginRequest>(); }, "APPLE_LOGIN_REQUEST", "msg", true},
      {"BuyEnergyRequest", [] { return std::make_unique<BuyEnergyRequest>(); }, "BUY", "energy", true},
      {"MessageRequest", [] { return std::make_unique<MessageRequest>(); }, nullptr, "msg", false},
      {"MessageData", [] { return std::make_unique<MessageData>(); }, nullptr, "msg", false},
      {"MessageResponse", [] { return std::make_unique<MessageResponse>(); }, nullptr, "msg", false},
      {"LinkResponse", [] { return std::make_unique<LinkResponse>(); }, nullptr, "msg", false},
      {"RemoteConfigResponse", [] { return std::make_unique<RemoteConfigResponse>(); }, nullptr, "msg", false},
      {"AllKeyResponse", [] { return std::make_unique<AllKeyResponse>(); }, nullptr, "msg", false},
      {"DataChangedResponse", [] { return std::make_unique<DataChangedResponse>(); }, nullptr, "msg", false},
      {"OnUserLogin", [] { return std::make_unique<OnUserLogin>(); }, nullptr, "msg", false},
  };
  for (auto& c : cases) {
    // Adds the type's name to a failure, as the checks below are the same for every row.
    SCOPED_TRACE(c.type);
    auto record = c.make();
    // Name() gives an empty string for a nameless record, while its JSON gives null; the two forms
    // are checked separately.
    EXPECT_EQ(record->Name(), c.name ? c.name : "");
    EXPECT_EQ(record->Route(), c.route);
    EXPECT_EQ(record->Log(), c.log);
    nlohmann::json j = record->ToJson();
    EXPECT_EQ(j["Name"], c.name ? nlohmann::json(c.name) : nlohmann::json());
    EXPECT_EQ(j["Route"], c.route);
  }
}

// CopyName copies the name and the route only, so the envelope's log flag stays false although
// SetNameRequest sets its own to true.
TEST(MessageRecordsTest, EnvelopeTakesItsBodysNameAndRouteButNotItsLog) {
  auto body = std::make_shared<SetNameRequest>();
  body->DisplayName = "Rider";
  MessageData envelope(body);
  EXPECT_EQ(envelope.Name(), "SET_NAME");
  EXPECT_EQ(envelope.Route(), "msg");
  EXPECT_FALSE(envelope.Log());
  EXPECT_EQ(envelope.ToJson()["Body"]["DisplayName"], "Rider");

  // A body with a route other than the default shows that the envelope really copies it: with
  // "msg" alone, a missing copy would go unnoticed.
  MessageData energy(std::make_shared<BuyEnergyRequest>(BuyEnergyRequest::CreateBuyByGemRequest()));
  EXPECT_EQ(energy.Route(), "energy");
  EXPECT_EQ(energy.ToJson()["Body"]["Type"], 2);
}

// Pins the numbers that go over the wire; renumbering the constants or the enum would change the
// protocol.
TEST(MessageRecordsTest, EnergyRequestsAndCloudUpdatesCarryTheirKinds) {
  EXPECT_EQ(BuyEnergyRequest::CreateBuyByCoinRequest().Type, 0);
  EXPECT_EQ(BuyEnergyRequest::CreateBuyByVideoRequest().Type, 1);
  EXPECT_EQ(BuyEnergyRequest::CreateBuyByGemRequest().Type, 2);
  EXPECT_EQ(BuyEnergyRequest::CreateBuyByInappRequest().Type, 3);

  // The two-argument form keeps "12" as text and picks OVERRIDE; the three-argument form below
  // keeps 5 as a JSON number.
  UpdateCloudDataRequest text("coins", "12");
  EXPECT_EQ(text.UpdateType, AggregateType::OVERRIDE);
  EXPECT_EQ(text.Value, "12");
  UpdateCloudDataRequest added("coins", 5, AggregateType::ADDED);
  nlohmann::json j = added.ToJson();
  // The enum is written as its number, so ADDED reads as 1.
  EXPECT_EQ(j["UpdateType"], 1);
  EXPECT_EQ(j["Value"], 5);
}

// Zero, larger and negative statuses all count as failure, so success is not a test for
// "non-zero".
TEST(MessageRecordsTest, ReplySuccessIsStatusOneOnly) {
  for (auto [status, success] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
    MessageResponse r;
    r.Status = status;
    EXPECT_EQ(r.IsSuccess(), success) << status;
  }
}

// Covers plain members, an enum, containers and the nested error in one reply, then a round trip
// and a reply of the wrong shape.
TEST(MessageRecordsTest, RepliesReadTheirMembersAndTheErrorFromJson) {
  LinkResponse link;
  link.FromJson(nlohmann::json::parse(R"({"Status": 1, "Msg": "ok", "VimbroId": "v-1", "LinkType": 2,
      "GoogleId": "g", "Data": {"coins": 7}, "UploadAll": true, "DataVersion": 4, "ListKey": ["a", "b"],
      "Error": {"Error": 1007, "ErrorMessage": "log in first", "ErrorDetails": {"k": ["P"]}},
      "Name": "ignored", "Route": "ignored"})"));
  EXPECT_TRUE(link.IsSuccess());
  EXPECT_EQ(link.VimbroId, "v-1");
  // The 2 in the JSON becomes ReLogin.
  EXPECT_EQ(link.LinkType, LinkFBType::ReLogin);
  EXPECT_EQ(link.Data.at("coins"), 7);
  EXPECT_EQ(link.ListKey, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(link.Error.has_value());
  EXPECT_EQ(link.Error->Error, TavroErrorCode::NotLogin);
  EXPECT_EQ(link.Error->ToString(), "VimbroError(NotLogin, log in first - Details: k: P | )");
  EXPECT_EQ(link.Route(), "msg");  // the route is the type's, not the reply's

  // Writing and reading again must lose nothing: a member left out of Fields would not show up
  // here, since both sides would lack it, which is why the members are also checked one by one
  // above.
  LinkResponse again;
  again.FromJson(link.ToJson());
  EXPECT_EQ(again.ToJson(), link.ToJson());

  DataChangedResponse changed;
  // Text where a number is due throws and is not skipped, so callers that read server data must be
  // ready to catch.
  EXPECT_THROW(changed.FromJson(nlohmann::json::parse(R"({"DataVersion": "four"})")), nlohmann::json::exception);
}

// Uses a plain request, the same request inside an envelope and a reply, so the secrets are tried
// both at the top level and one level down, under "Body".
TEST(MessageRecordsTest, LogTextHidesTokensSignaturesAndAccountIdsAtAnyDepth) {
  auto link = std::make_shared<FBLinkRequest>();
  link->AccessToken = "EAAB-secret-token";
  link->Signature = "sig-123";
  link->DeviceId = "device-9";
  MessageData envelope(link);
  LinkResponse reply;
  reply.VimbroId = "account-42";
  reply.FacebookId = "fb-77";
  reply.DisplayName = "Rider";

  for (const std::string& text : {link->LogText(), envelope.LogText(), reply.LogText()}) {
    SCOPED_TRACE(text);
    for (const char* secret : {"EAAB-secret-token", "sig-123", "account-42", "fb-77"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // Guards against a text that passes only because the member was dropped: the marker has to be
    // there in its place.
    EXPECT_NE(text.find(MessageBase::REDACTED), std::string::npos);
  }
  EXPECT_NE(envelope.LogText().find("device-9"), std::string::npos);  // not an account id
  EXPECT_NE(reply.LogText().find("Rider"), std::string::npos);
  // Redaction must touch the log's copy only, as the real token still has to be sent.
  EXPECT_EQ(link->ToJson()["AccessToken"], "EAAB-secret-token");  // the record itself keeps it
}
