// The retention-event service of the publisher layer; this build has none to
// report to, so its operations only leave a developer log line.
#pragma once
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class IGAWorksHelper : public SingletonComponent<IGAWorksHelper> {
 public:
  // Made on first use as a scene object named after the class, kept across scene loads.
  static IGAWorksHelper* instance();
  void Initialize() {}
  void AdbrixRetention(const std::string& name);
  void AdbrixFirstTimeExperience(const std::string& name);

 private:
  static inline engine::Ref<IGAWorksHelper> _instance;
};
