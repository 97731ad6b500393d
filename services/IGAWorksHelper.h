// The retention-event service of the publisher layer; this build reports
// nothing, so its operations are empty.
#pragma once
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class IGAWorksHelper : public SingletonComponent<IGAWorksHelper> {
 public:
  // Made on first use as a scene object named after the class, kept across scene loads.
  static IGAWorksHelper* instance();
  void Initialize() {}
  void AdbrixRetention(const std::string&) {}
  void AdbrixFirstTimeExperience(const std::string&) {}

 private:
  static inline engine::Ref<IGAWorksHelper> _instance;
};
