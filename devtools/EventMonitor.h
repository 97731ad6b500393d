// A developer component that writes one log line for each event its object
// receives: "Name(arguments) object". One switch per kind of event, set in
// the scene; the per-frame and drawing kinds are off by default. Kinds that
// no part of this engine raises (character controllers, joints breaking,
// particles, animator passes, audio filters, visibility, camera passes, the
// network and the editor) keep their switches and write nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/render/DebugOverlay.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

// The two extra bases let OnEnable hand this component to the overlay's and the gizmos' lists;
// OnDisable has to take it out again.
class EventMonitor : public engine::Component, public engine::DebugGUIClient, public engine::GizmoDrawer {
 public:
  // A switch is read each time its event arrives, so a change made while running counts from the
  // next event on.
  bool logAwake = true, logOnEnable = true, logStart = true, logUpdate = false, logLateUpdate = false,
       logFixedUpdate = false, logOnDisable = true, logOnDestroy = true;
  // The line for logOnLevelWasLoaded carries the loaded scene's handle in its brackets.
  bool logOnApplicationFocus = true, logOnApplicationPause = true, logOnApplicationQuit = true,
       logOnLevelWasLoaded = true;
  // The brackets name the other object. Stay is on by default, so a lasting contact can write many
  // lines.
  bool logOnCollisionEnter = true, logOnCollisionStay = true, logOnCollisionExit = true;
  // The brackets name the other collider's object and stay empty when there is no collider.
  bool logOnTriggerEnter = true, logOnTriggerStay = true, logOnTriggerExit = true;
  bool logOnControllerColliderHit = true, logOnJointBreak = true, logOnParticleCollision = true;
  bool logOnAnimatorMove = true, logOnAnimatorIK = true, logOnAudioFilterRead = true;
  bool logOnBecameVisible = true, logOnBecameInvisible = true;
  bool logOnPreCull = true, logOnPreRender = true, logOnPostRender = true, logOnRenderImage = true;
  // logOnGUI is read twice: OnEnable uses it to decide whether to join the overlay, and Write uses
  // it for each line. It has to be on before the component is enabled.
  bool logOnRenderObject = false, logOnWillRenderObject = false, logOnGUI = false;
  // logOnDrawGizmos works the same way with the gizmo list.
  bool logOnDrawGizmos = false, logOnDrawGizmosSelected = false;
  // Over and Drag are on by default and write a line in every frame that the pointer is over the
  // object or holds its press. TrackPointer runs as long as at least one of these switches is on.
  bool logOnMouseDown = true, logOnMouseDrag = true, logOnMouseEnter = true, logOnMouseExit = true,
       logOnMouseOver = true, logOnMouseUp = true, logOnMouseUpAsButton = true;
  bool logOnConnectedToServer = true, logOnServerInitialized = true;
  bool logReset = true, logOnValidate = true;
  bool logOnDisconnectedFromServer = true, logOnFailedToConnect = true, logOnFailedToConnectToMasterServer = true,
       logOnMasterServerEvent = true, logOnNetworkInstantiate = true, logOnPlayerConnected = true,
       logOnPlayerDisconnected = true, logOnSerializeNetworkView = true;

  // The body stands below the class in this header, because a template must be visible wherever it
  // is instantiated.
  template <class F>
  static void Declare(F& f);

  // Subscribes to scene loads for the component's whole life, not just while it is enabled.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  // Also drives the pointer tracking, so mouse lines come at most once per kind in a frame and
  // stop while updates do.
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnGUI() override;
  void OnDrawGizmos() override;

  // The line for an event: "Name(a, b) object".
  std::string Line(const char* event, const std::vector<std::string>& arguments = {}) const;

 private:
  // `on` is the value of the event's switch; when it is false nothing is written.
  void Write(bool on, const char* event, const std::vector<std::string>& arguments = {}) const;
  // One step per Update. A tap on the object gives Enter, Over and Down in the frame it begins,
  // Over and Drag while it is held, then Over, Up and UpAsButton when it lifts there. If it lifts
  // elsewhere, UpAsButton is left out.
  void TrackPointer();
  bool anyPointerSwitch() const;
  // The id of the scene-load subscription, 0 while there is none.
  int sceneLoaded_ = 0;
  // The pointer's state after the last tracked frame. pointerDown_ is set only by a touch that
  // begins over the object and stays set when the finger slides off, until the touch ends or the
  // component is disabled.
  bool pointerOver_ = false, pointerDown_ = false;
};

// Each quoted name is the key of its switch in stored data, so it has to stay the same even if the
// member is renamed. A new switch needs an entry here before the scene can set it.
template <class F>
void EventMonitor::Declare(F& f) {
  using M = EventMonitor;
  // The order of these calls is also the order of the lines in DebugTool's field dump.
  f.field("logAwake", &M::logAwake).field("logOnEnable", &M::logOnEnable).field("logStart", &M::logStart);
  f.field("logUpdate", &M::logUpdate).field("logLateUpdate", &M::logLateUpdate);
  f.field("logFixedUpdate", &M::logFixedUpdate).field("logOnDisable", &M::logOnDisable);
  f.field("logOnDestroy", &M::logOnDestroy).field("logOnApplicationFocus", &M::logOnApplicationFocus);
  f.field("logOnApplicationPause", &M::logOnApplicationPause);
  f.field("logOnApplicationQuit", &M::logOnApplicationQuit).field("logOnLevelWasLoaded", &M::logOnLevelWasLoaded);
  f.field("logOnCollisionEnter", &M::logOnCollisionEnter).field("logOnCollisionStay", &M::logOnCollisionStay);
  f.field("logOnCollisionExit", &M::logOnCollisionExit).field("logOnTriggerEnter", &M::logOnTriggerEnter);
  f.field("logOnTriggerStay", &M::logOnTriggerStay).field("logOnTriggerExit", &M::logOnTriggerExit);
  f.field("logOnControllerColliderHit", &M::logOnControllerColliderHit);
  f.field("logOnJointBreak", &M::logOnJointBreak).field("logOnParticleCollision", &M::logOnParticleCollision);
  f.field("logOnAnimatorMove", &M::logOnAnimatorMove).field("logOnAnimatorIK", &M::logOnAnimatorIK);
  f.field("logOnAudioFilterRead", &M::logOnAudioFilterRead).field("logOnBecameVisible", &M::logOnBecameVisible);
  f.field("logOnBecameInvisible", &M::logOnBecameInvisible).field("logOnPreCull", &M::logOnPreCull);
  f.field("logOnPreRender", &M::logOnPreRender).field("logOnPostRender", &M::logOnPostRender);
  f.field("logOnRenderImage", &M::logOnRenderImage).field("logOnRenderObject", &M::logOnRenderObject);
  f.field("logOnWillRenderObject", &M::logOnWillRenderObject).field("logOnGUI", &M::logOnGUI);
  f.field("logOnDrawGizmos", &M::logOnDrawGizmos).field("logOnDrawGizmosSelected", &M::logOnDrawGizmosSelected);
  // The mouse switches from here to logOnMouseUpAsButton are also listed in anyPointerSwitch; a
  // new one has to go in both places, or it does not start the tracking by itself.
  f.field("logOnMouseDown", &M::logOnMouseDown).field("logOnMouseDrag", &M::logOnMouseDrag);
  f.field("logOnMouseEnter", &M::logOnMouseEnter).field("logOnMouseExit", &M::logOnMouseExit);
  f.field("logOnMouseOver", &M::logOnMouseOver).field("logOnMouseUp", &M::logOnMouseUp);
  f.field("logOnMouseUpAsButton", &M::logOnMouseUpAsButton);
  // No handler in this class reads the switches from here on, so a stored value for them changes
  // no log output.
  f.field("logOnConnectedToServer", &M::logOnConnectedToServer);
  f.field("logOnServerInitialized", &M::logOnServerInitialized);
  f.field("logReset", &M::logReset).field("logOnValidate", &M::logOnValidate);
  f.field("logOnDisconnectedFromServer", &M::logOnDisconnectedFromServer);
  f.field("logOnFailedToConnect", &M::logOnFailedToConnect);
  f.field("logOnFailedToConnectToMasterServer", &M::logOnFailedToConnectToMasterServer);
  f.field("logOnMasterServerEvent", &M::logOnMasterServerEvent);
  f.field("logOnNetworkInstantiate", &M::logOnNetworkInstantiate);
  f.field("logOnPlayerConnected", &M::logOnPlayerConnected);
  f.field("logOnPlayerDisconnected", &M::logOnPlayerDisconnected);
  f.field("logOnSerializeNetworkView", &M::logOnSerializeNetworkView);
}
