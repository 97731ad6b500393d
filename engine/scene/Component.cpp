/*
 * Connects a component to its GameObject and to the World that runs it. Name, tag and transform
 * are read through the owner, with fallbacks while there is none. Enabling, routines and timed
 * calls are forwarded to the World with this component as the key, so no list of them is held
 * here.
 */
#include "engine/scene/Component.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::set_name(const std::string& n) {
  if (gameObject_) gameObject_->set_name(n);
}

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& t) const { return tag() == t; }

void Component::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // The flag is stored even when the object is inactive or destroyed, but the World is told only
  // for a live, active object. isActiveAndEnabled() combines the same conditions.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed()) return;
  if (e)
    World::Get().ActivateComponent(this);
  else
    World::Get().DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed();
}

Coroutine Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

Coroutine Component::StartCoroutine(const std::string& methodName, Routine routine) {
  // An inactive component gets an empty handle and the routine is dropped, not postponed until it
  // is enabled.
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("StartCoroutine on inactive component of \"" + name() + "\" ignored");
    return {};
  }
  return World::Get().StartRoutine(this, std::move(routine), methodName);
}

void Component::StopCoroutine(const std::string& methodName) { World::Get().StopRoutines(this, methodName); }

void Component::StopCoroutine(Coroutine handle) {
  if (handle.valid()) World::Get().StopRoutine(handle.id);
}

void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

const std::string& Component::typeName() const {
  static const std::string none;
  const TypeInfo* info = TypeRegistry::Of(*this);
  return info ? info->name : none;
}

void Component::Invoke(const std::string& methodName, float delay) {
  // The -1 fills the place where InvokeRepeating passes its rate, so both share one World call.
  World::Get().AddInvoke(this, methodName, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
  World::Get().AddInvoke(this, methodName, delay, repeatRate);
}

// Passes the name by pointer so that null can mean every timed call of this component; IsInvoking
// follows the same convention.
void Component::CancelInvoke(const std::string& methodName) { World::Get().CancelInvokes(this, &methodName); }
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& methodName) const { return World::Get().HasInvoke(this, &methodName); }
bool Component::IsInvoking() const { return World::Get().HasInvoke(this, nullptr); }

}  // namespace engine
