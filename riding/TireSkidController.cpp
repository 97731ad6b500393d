/*
 * Writes one tire's mark straight into the manager's shared vertex array. Awake claims a block of
 * quads, and each AddSkid call moves the far edge of the newest quad to the tire, then opens
 * another quad once the tire is `space` or more from that quad's start. Nothing is drawn from
 * here: the `_refresh` flag tells the manager to rebuild the mesh.
 */
#include "riding/TireSkidController.h"

#include "app/GameEnvironment.h"
#include "riding/TireSkidManager.h"

REGISTER_COMPONENT(TireSkidController);

void TireSkidController::Awake() {
  _tireSkidManager = TireSkidManager::instance();
  _first = true;
  // Blocks are counted in quads, vertices in fours: block start 20 becomes vertex 80.
  int b = _tireSkidManager ? _tireSkidManager->NewPolyIndex() : 0;
  _baseVerticeIndex = _verticeIndex = b * 4;
}

void TireSkidController::AddSkid() {
  TireSkidManager* manager = _tireSkidManager.get();
  engine::Transform* s = source.get();
  if (!manager || !s) return;
  engine::Vector3 f = s->forward();
  f.y = 0;
  float flat = f.magnitude();
  // A source facing straight up or down has no flat direction; the zero vector gives a mark
  // without width instead of a division by zero.
  f = flat > 1e-5f ? f / flat : engine::Vector3::zero();
  _right_y_zero = engine::Vector3::Cross(engine::Vector3::up(), f);
  GameEnvironment* env = GameEnvironment::Current();
  _centerPosition = s->position() + _right_y_zero * rightOffset;
  _centerPosition.y += env ? env->shadowHeight : 0;
  _leftPosition = _centerPosition - _right_y_zero * width;
  _rightPosition = _centerPosition + _right_y_zero * width;
  auto& v = manager->vertices;
  if (!_first) {
    // The quad in progress follows the tire, also when it is the last of the
    // block: the chain has no gap where the block wraps.
    if (_newestVerticeIndex >= 0) {
      v[_newestVerticeIndex + 2] = _leftPosition;
      v[_newestVerticeIndex + 3] = _rightPosition;
    }
    if (engine::Vector3::Distance(_beforePosition, _centerPosition) < space) {
      manager->_refresh = true;
      return;
    }
  }
  _first = false;
  _beforePosition = _centerPosition;
  v[_verticeIndex] = _leftPosition;
  v[_verticeIndex + 1] = _rightPosition;
  v[_verticeIndex + 2] = _leftPosition;
  v[_verticeIndex + 3] = _rightPosition;
  // Kept before the index moves on, because after a wrap `_verticeIndex` points at the oldest quad
  // while the newest is still the last of the block.
  _newestVerticeIndex = _verticeIndex;
  _verticeIndex += 4;
  _polyIndex += 1;
  if (_polyIndex >= TireSkidManager::POLY_BLOCK_COUNT) {
    _polyIndex = 0;
    _verticeIndex = _baseVerticeIndex;
  }
  manager->_refresh = true;
}
