/*
 * Turns each named report into one developer log line and a live-ops link into at most one opened
 * screen, keeping no state between calls beyond the singleton itself.
 */
#include "services/IGAWorksHelper.h"

#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "menus/UI_PurchaseOil.h"
#include "services/RemoteConfigController.h"
#include "ui/UI.h"

REGISTER_COMPONENT(IGAWorksHelper);

IGAWorksHelper* IGAWorksHelper::instance() { return InstanceOf(_instance, nullptr, true); }

void IGAWorksHelper::AdbrixFirstTimeExperience(const std::string& name) {
  engine::Debug::Log("IGAWorksHelper: first-time experience " + name);
}
void IGAWorksHelper::AdbrixRetention(const std::string& name) { engine::Debug::Log("IGAWorksHelper: retention " + name); }
void IGAWorksHelper::AdbrixBuy(const std::string& name) { engine::Debug::Log("IGAWorksHelper: buy " + name); }
void IGAWorksHelper::PromotionShowAD(const std::string& name) { engine::Debug::Log("IGAWorksHelper: promotion " + name); }

void IGAWorksHelper::OnLiveOpsPopUpDeepLink(const std::string& deepLink) {
  if (deepLink.empty()) return;
  engine::Json j;
  std::string error;
  // Text that does not parse, or that parses to an array or a bare value, is dropped here, so the
  // lookup below works on an object.
  if (!ParseRemoteJson(deepLink, j, error) || !j.is_object()) return;
  auto it = j.find("showui");
  // get<std::string>() throws on a value of another type, so {"showui": 1} has to leave here.
  if (it == j.end() || !it->is_string()) return;
  if (it->get<std::string>() == "UI_PurchaseOil") UI::Show<UI_PurchaseOil>(nullptr);
}
