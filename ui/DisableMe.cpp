/*
 * Starts a countdown coroutine on each enabling; its callback checks that the component still
 * exists and reads isPool when it fires, not when it starts.
 */
#include "ui/DisableMe.h"

#include "core/Helper.h"
#include "core/SimplePool.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(DisableMe);

void DisableMe::OnEnable() {
  engine::Ref<DisableMe> self(this);
  StartCoroutine(Helper::StartAction(
      [self] {
        if (!self) return;
        if (self->isPool)
          SimplePool::Despawn(self->gameObject());
        else
          self->gameObject()->SetActive(false);
      },
      time));
}

void DisableMe::OnDestroy() { StopAllCoroutines(); }
