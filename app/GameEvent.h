// Message types of the message bus.
#pragma once
#include <string>

#include "core/Singleton.h"
#include "core/SingletonClass.h"

namespace GameEvent {

// Raised, as a freshly made object, after a successful purchase.
class OnIAPSucsses : public Singleton<OnIAPSucsses> {
 public:
  std::string googleItemID;
  template <class F>
  static void Declare(F& f) {
    Singleton<OnIAPSucsses>::Declare(f);
    f.field("googleItemID", &OnIAPSucsses::googleItemID);
  }
};

namespace HomeMessages {
// Raised each time the profile's coins change; the one shared instance every time.
class GoldMessage : public SingletonClass<GoldMessage> {};
}  // namespace HomeMessages

}  // namespace GameEvent
