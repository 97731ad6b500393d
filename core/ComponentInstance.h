// A persistent component placed in a scene that hosts frame-stepped routines
// for code that has no component of its own.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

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
