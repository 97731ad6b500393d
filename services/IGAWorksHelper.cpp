#include "services/IGAWorksHelper.h"

#include "engine/core/Debug.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(IGAWorksHelper);

IGAWorksHelper* IGAWorksHelper::instance() { return InstanceOf(_instance, nullptr, true); }

void IGAWorksHelper::AdbrixRetention(const std::string& name) { engine::Debug::Log("IGAWorksHelper: retention " + name); }

void IGAWorksHelper::AdbrixFirstTimeExperience(const std::string& name) {
  engine::Debug::Log("IGAWorksHelper: first-time experience " + name);
}
