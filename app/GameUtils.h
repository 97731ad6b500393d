// Reaches the message bus: raise messages, add and remove handlers, and watch
// a message type as a stream. Also the unused viewport corners.
#pragma once
#include <functional>

#include "engine/core/MessageRouter.h"
#include "engine/math/Vector.h"

class GameUtils {
 public:
  static inline const engine::Vector2 VIEW_PORT_LEFT_BOTTOM{0.01f, 0.02f};
  static inline const engine::Vector2 VIEW_PORT_RIGHT_TOP{0.99f, 1.0f};
  static inline const engine::Vector2 VIEW_PORT_LEFT_BOTTOM_SHIP_AREA{0.01f, 0.12f};
  static inline const engine::Vector2 VIEW_PORT_RIGHT_TOP_SHIP_AREA{0.89f, 1.0f};

  // The router registered in the service locator, or null before start-up registers it.
  static engine::MessageRouter* Router() { return engine::ServiceLocator::Get().Resolve<engine::MessageRouter>(); }

  template <class T>
  static void RaiseMessage(const T& message) {
    if (auto* r = Router()) r->RaiseMessage(message);
  }
  template <class T>
  static int AddHandler(std::function<void(const T&)> handler) {
    auto* r = Router();
    return r ? r->AddHandler<T>(std::move(handler)) : 0;
  }
  template <class T>
  static void RemoveHandler(int handle) {
    if (auto* r = Router()) r->RemoveHandler<T>(handle);
  }
  template <class T>
  static engine::Observable<T> AsObservable() {
    return engine::Observable<T>([](std::function<void(const T&)> fn) { return AddHandler<T>(std::move(fn)); },
                                 [](int id) { RemoveHandler<T>(id); });
  }
};
