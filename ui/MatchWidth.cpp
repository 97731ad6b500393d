/*
 * Sizes the camera once in Start and logs the result. Orthographic size is half the visible
 * height, so a width of 10 gives 10 / 1080 * 0.5 * 2340, about 10.83.
 */
#include "ui/MatchWidth.h"

#include <sstream>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(MatchWidth);

void MatchWidth::Start() {
  _camera = GetComponent<engine::Camera>();
  float desiredHalfHeight = sceneWidth / FRAME_WIDTH * 0.5f * FRAME_HEIGHT;
  if (_camera) _camera->orthographicSize = desiredHalfHeight;
  std::ostringstream line;
  line.imbue(std::locale::classic());
  line.precision(7);
  line << "desiredHalfHeight " << desiredHalfHeight;
  engine::Debug::Log(line.str());
}
