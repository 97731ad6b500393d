/*
 * Slides a panel between two places that Initialize records, so Initialize has to come before
 * set_show. set_show just picks the target; Update or EndUpdate moves the panel, and Land switches
 * a hidden one off on arrival, keeping it drawn while it slides out.
 */
#include "menus/ShopInside.h"

#include "core/CTime.h"
#include "engine/math/Mathf.h"
#include "menus/UI_Shop.h"

void ShopInside::Initialize(bool show) {
  if (!transform) return;
  _showPosition = transform->localPosition();
  _hidePosition = _showPosition + hidePositionOffset;
  set_show(show);
  EndUpdate();
}

void ShopInside::set_show(bool on) {
  _show = on;
  if (on) {
    _visible = true;
    _targetPosition = _showPosition;
    if (transform) transform->gameObject()->SetActive(true);
  } else {
    _targetPosition = _hidePosition;
  }
}

void ShopInside::Update() {
  if (!transform) return;
  const engine::Vector3 at = transform->localPosition();
  // Each step covers a fraction of what is left, so the last unit is closed by a snap.
  if ((at - _targetPosition).magnitude() > 1) {
    const float step = CTime::instance() ? CTime::instance()->deltaTime() : 0;
    const float t = engine::Mathf::Clamp01(step / UI_Shop::UI_FADE_POSITION_TIME);
    transform->set_localPosition(at + (_targetPosition - at) * t);
    return;
  }
  if ((at - _targetPosition).magnitude() > 1e-5f) transform->set_localPosition(_targetPosition);
  Land();
}

void ShopInside::EndUpdate() {
  if (!transform) return;
  transform->set_localPosition(_targetPosition);
  Land();
}

void ShopInside::Land() {
  if (_visible && !_show) {
    _visible = false;
    transform->gameObject()->SetActive(false);
  }
}
