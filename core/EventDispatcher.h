// The scene-wide publish-and-subscribe bus: listeners register callbacks for an
// event id, senders post an id with an optional parameter. The bus lives in the
// active scene and goes with it; the next use makes a fresh one.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/MemberKey.h"
#include "engine/core/Ref.h"

enum class EventID : int {
  NONE = 0,
  PLAYER_DEAD = 1,
  PLAYER_RESPAWN = 2,
  DISABLE_OUTLINE_BIRD = 3,
  BUY_PRODUCT_SUCCESS_FIRST = 4,
  BUY_PRODUCT_SUCCESS = 5,
  CHANGE_LANGUAGE = 6,
  REMOVE_ADS = 7,
  FLY_OUT_RANDOM = 8,
  NOT_ENOUGH_COIN_TO_BUY = 9,
  CATCH_BIRD = 10,
  EXIT_BIRD = 11,
  OPEN_SHOP = 12,
  HEALTH_CHANGE = 13,
  RELOAD_SALE_HOME = 14,
  CLOSE_POPUP = 15,
  ON_LOGIN_GG_OR_FB_COMPLETE = 16,
  RELOAD_NAME = 17,
  RELOAD_AVATAR = 18,
  LOAD_AVATAR_SUCCESS = 19,
  UPDATE_NAME_AVATAR = 20,
  BUYED_ITEM = 21,
  RELOAD_SALE_VIDEO_HOME = 22,
  IAP_INIT_DONE = 23,
  CHECK_NOTI_CLAIM_REWARD_ROYAL_PASS = 24,
  UNLOCK_MOVE_BIRD = 26,
  DOWNLOAD_START = 49,
  DOWNLOAD_COMPLETE = 50,
  ON_ELEMENT_STORY_BUILD_DONE = 2000,
  ON_ELEMENT_CONNECT_STORY_BUILD_DONE = 2001,
  ON_HAMMER_CHANGE = 2002,
  ON_NEW_STORY = 2003,
  ON_FINISH_STORY = 2004,
};

namespace EventDispatcher {

class EventDispatcher : public engine::Component {
 public:
  using Callback = std::function<void(const std::any&)>;

  // Who a registration is: an owner object and one of its operations, or the
  // registration itself when a plain callback was given. Registering the same
  // owner and operation twice adds it twice; removal takes the latest one.
  struct ListenerKey {
    engine::MemberKey of;
    int serial = 0;
    bool operator==(const ListenerKey&) const = default;
  };

  // The live bus of the active scene, made there when there is none. Callers
  // keep no pointer to it: a scene change destroys it.
  static EventDispatcher* Instance();
  static bool HasInstance();

  // A plain callback; the returned key removes exactly this registration.
  ListenerKey RegisterListener(EventID eventID, Callback callback);
  // An owner's operation taking the parameter: `void T::On(const std::any&)`.
  template <class T>
  ListenerKey RegisterListener(EventID eventID, T* owner, void (T::*method)(const std::any&)) {
    ListenerKey key = KeyOf(owner, method);
    Add(eventID, key, [owner, method](const std::any& p) { (owner->*method)(p); });
    return key;
  }
  void PostEvent(EventID eventID, const std::any& param = std::any());
  void RemoveListener(EventID eventID, const ListenerKey& key);
  template <class T>
  void RemoveListener(EventID eventID, T* owner, void (T::*method)(const std::any&)) {
    RemoveListener(eventID, KeyOf(owner, method));
  }
  void ClearAllListener();

  // Registrations held for the id (an entry may stay empty after removals).
  int ListenerCount(EventID eventID) const;
  bool HasEntry(EventID eventID) const { return _listeners.count(eventID) != 0; }

  void Awake() override;
  void OnDestroy() override;

  template <class T, class M>
  static ListenerKey KeyOf(const T* owner, M method) {
    return {engine::MemberKey::Of(owner, method), 0};
  }

 private:
  struct Listener {
    ListenerKey key;
    Callback callback;
  };
  void Add(EventID eventID, const ListenerKey& key, Callback callback);

  static inline engine::Ref<EventDispatcher> s_instance;
  static inline int nextSerial_ = 1;
  std::map<EventID, std::vector<Listener>> _listeners;
};

// Short forms callable from any component; the component takes no part.
class EventDispatcherExtension {
 public:
  using Callback = EventDispatcher::Callback;
  using ListenerKey = EventDispatcher::ListenerKey;

  static ListenerKey RegisterListener(engine::Component*, EventID eventID, Callback callback) {
    return EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
  }
  template <class T>
  static ListenerKey RegisterListener(T* owner, EventID eventID, void (T::*method)(const std::any&)) {
    return EventDispatcher::Instance()->RegisterListener(eventID, owner, method);
  }
  static void PostEvent(engine::Component*, EventID eventID, const std::any& param) {
    EventDispatcher::Instance()->PostEvent(eventID, param);
  }
  static void PostEvent(engine::Component*, EventID eventID) { EventDispatcher::Instance()->PostEvent(eventID); }
  static void RemoveListener(engine::Component*, EventID eventID, const ListenerKey& key) {
    EventDispatcher::Instance()->RemoveListener(eventID, key);
  }
  template <class T>
  static void RemoveListener(T* owner, EventID eventID, void (T::*method)(const std::any&)) {
    EventDispatcher::Instance()->RemoveListener(eventID, owner, method);
  }
};

}  // namespace EventDispatcher
