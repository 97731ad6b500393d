#include "services/AnalyticsController.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(AnalyticsController);

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook(&AnalyticsController::Reset);
  return true;
}();
}  // namespace

std::string AnalyticsController::filePath() { return engine::Application::persistentDataPath() + "/" + FILE_NAME; }

void AnalyticsController::LogEventFirebase(const std::string& name, const Parameters& parameters) {
  if (!ready_) {
    queue_.emplace_back(name, parameters);
    return;
  }
  Write(name, parameters);
}

void AnalyticsController::SetReady() {
  ready_ = true;
  auto queued = std::move(queue_);
  queue_.clear();
  for (auto& [name, parameters] : queued) Write(name, parameters);
}

void AnalyticsController::Reset() {
  ready_ = false;
  queue_.clear();
}

void AnalyticsController::Write(const std::string& name, const Parameters& parameters) {
  engine::Json line = {{"event", name}, {"parameters", engine::Json::object()}};
  for (auto& [key, value] : parameters) line["parameters"][key] = value;
  std::ofstream out(filePath(), std::ios::app);
  if (!out) {
    engine::Debug::LogWarning("AnalyticsController: cannot write " + filePath() + "; event " + name + " dropped");
    return;
  }
  out << line.dump() << "\n";
}
