// A persistent component placed in a scene that hosts frame-stepped routines
// for code that has no component of its own.
#pragma once
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ComponentInstance : public engine::Component {
 public:
  // The placed instance, found in the loaded scenes when the remembered one is
  // gone; null when none was placed. Never makes one.
  static ComponentInstance* Instance();

  engine::Coroutine RunCouroutine(engine::Routine routine) { return StartCoroutine(std::move(routine)); }
  void DeleteCouroutine(engine::Coroutine routine) { StopCoroutine(routine); }

  void Start() override;

 private:
  static inline engine::Ref<ComponentInstance> _instance;
};
