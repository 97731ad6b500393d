/*
 * Turns engine callbacks into developer log lines: each handler passes its switch, event name and
 * arguments to Write, which has Line build the text. Awake and OnEnable also register the
 * component for scene loads, the overlay and gizmos, and OnDestroy and OnDisable undo this. The
 * mouse events are worked out in Update by TrackPointer, which compares the pointer with two flags
 * kept from the frame before.
 */
#include "devtools/EventMonitor.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

REGISTER_COMPONENT(EventMonitor);

namespace {
std::string Bool(bool v) { return v ? "True" : "False"; }
std::string NameOf(const engine::Object* o) { return o ? o->name() : std::string(); }
}  // namespace

std::string EventMonitor::Line(const char* event, const std::vector<std::string>& arguments) const {
  std::string line = event;
  line += "(";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) line += ", ";
    line += arguments[i];
  }
  line += ") ";
  line += gameObject()->name();
  return line;
}

void EventMonitor::Write(bool on, const char* event, const std::vector<std::string>& arguments) const {
  // The text is put together only when the switch is on, though the caller has built the argument
  // list by then.
  if (on) engine::Debug::LogDeveloper(Line(event, arguments));
}

void EventMonitor::Awake() {
  Write(logAwake, "Awake");
  // The callback holds this, so it must be removed before the component goes; OnDestroy does so
  // with the id kept here. Until then scene loads are logged even while the component is disabled.
  sceneLoaded_ = engine::SceneManager::sceneLoaded.Add([this](engine::Scene scene, engine::LoadSceneMode) {
    Write(logOnLevelWasLoaded, "OnLevelWasLoaded", {std::to_string(scene.handle)});
  });
}

void EventMonitor::OnEnable() {
  Write(logOnEnable, "OnEnable");
  // These two switches decide on registration only here, so turning one on later has no effect
  // until the next enable.
  if (logOnGUI) engine::DebugOverlay::Get().Add(this);
  if (logOnDrawGizmos) engine::Gizmos::Get().Add(this);
}

void EventMonitor::Start() { Write(logStart, "Start"); }

void EventMonitor::Update() {
  Write(logUpdate, "Update");
  // With all the pointer switches off, the ray cast is saved.
  if (anyPointerSwitch()) TrackPointer();
}

void EventMonitor::LateUpdate() { Write(logLateUpdate, "LateUpdate"); }
void EventMonitor::FixedUpdate() { Write(logFixedUpdate, "FixedUpdate"); }

void EventMonitor::OnDisable() {
  Write(logOnDisable, "OnDisable");
  // Removal does not look at the switches, as they may have changed since OnEnable.
  engine::DebugOverlay::Get().Remove(this);
  engine::Gizmos::Get().Remove(this);
  // A hover or press left over from before would otherwise suppress the next enter line or give a
  // stray up line.
  pointerOver_ = pointerDown_ = false;
}

void EventMonitor::OnDestroy() {
  Write(logOnDestroy, "OnDestroy");
  if (sceneLoaded_) engine::SceneManager::sceneLoaded.Remove(sceneLoaded_);
  sceneLoaded_ = 0;
}

void EventMonitor::OnApplicationFocus(bool focused) { Write(logOnApplicationFocus, "OnApplicationFocus", {Bool(focused)}); }
void EventMonitor::OnApplicationPause(bool paused) { Write(logOnApplicationPause, "OnApplicationPause", {Bool(paused)}); }
void EventMonitor::OnApplicationQuit() { Write(logOnApplicationQuit, "OnApplicationQuit"); }

void EventMonitor::OnCollisionEnter(const engine::Collision& c) {
  Write(logOnCollisionEnter, "OnCollisionEnter", {NameOf(c.gameObject.get())});
}
void EventMonitor::OnCollisionStay(const engine::Collision& c) {
  Write(logOnCollisionStay, "OnCollisionStay", {NameOf(c.gameObject.get())});
}
void EventMonitor::OnCollisionExit(const engine::Collision& c) {
  Write(logOnCollisionExit, "OnCollisionExit", {NameOf(c.gameObject.get())});
}
void EventMonitor::OnTriggerEnter(engine::Collider* other) {
  // The null test has to come before gameObject() is called; NameOf only guards against a missing
  // object.
  Write(logOnTriggerEnter, "OnTriggerEnter", {other ? NameOf(other->gameObject()) : std::string()});
}
void EventMonitor::OnTriggerStay(engine::Collider* other) {
  Write(logOnTriggerStay, "OnTriggerStay", {other ? NameOf(other->gameObject()) : std::string()});
}
void EventMonitor::OnTriggerExit(engine::Collider* other) {
  Write(logOnTriggerExit, "OnTriggerExit", {other ? NameOf(other->gameObject()) : std::string()});
}

void EventMonitor::OnGUI() { Write(logOnGUI, "OnGUI"); }
void EventMonitor::OnDrawGizmos() { Write(logOnDrawGizmos, "OnDrawGizmos"); }

bool EventMonitor::anyPointerSwitch() const {
  return logOnMouseDown || logOnMouseDrag || logOnMouseEnter || logOnMouseExit || logOnMouseOver || logOnMouseUp ||
         logOnMouseUpAsButton;
}

// The pointer's events on the object's collider, as a mouse would give them:
// the first finger (or the mouse's position without one) cast through the
// main camera.
void EventMonitor::TrackPointer() {
  const engine::Touch* touch = nullptr;
  for (const engine::Touch& t : engine::Input::touches())
    if (t.fingerId == 0) touch = &t;
  engine::Vector2 at = touch ? touch->position : engine::Input::mousePosition();
  bool over = false;
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Ray ray = camera->ScreenPointToRay(at);
    engine::RaycastHit hit;
    // The collider must sit on this very object; a hit on another one, even a child, does not
    // count. Without a main camera over stays false, so a hover ends with an exit line.
    over = engine::Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider &&
           hit.collider->gameObject() == gameObject();
  }
  if (over && !pointerOver_) Write(logOnMouseEnter, "OnMouseEnter");
  if (over) Write(logOnMouseOver, "OnMouseOver");
  if (!over && pointerOver_) Write(logOnMouseExit, "OnMouseExit");
  // Stored only after the enter and exit tests, which need the previous frame's value.
  pointerOver_ = over;
  // Both flags need a touch, so a mouse position without one can hover but not press.
  const bool began = touch && touch->phase == engine::TouchPhase::Began;
  const bool ended = touch && (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled);
  if (began && over) {
    pointerDown_ = true;
    Write(logOnMouseDown, "OnMouseDown");
  } else if (pointerDown_ && (ended || !touch)) {
    // A finger that has vanished from the list ends the press just as a lifted or cancelled one
    // does.
    pointerDown_ = false;
    Write(logOnMouseUp, "OnMouseUp");
    if (over) Write(logOnMouseUpAsButton, "OnMouseUpAsButton");
  } else if (pointerDown_) {
    // Logged in each further frame of the press, even if the finger rests or has slid off the
    // object.
    Write(logOnMouseDrag, "OnMouseDrag");
  }
}
