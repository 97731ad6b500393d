// A service the service locator hands out (engine::ServiceLocator).
#pragma once

class IService {
 public:
  virtual ~IService() = default;
};
