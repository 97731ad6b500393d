/*
 * Turns successive pairs of edge points into the vertices and texture coordinates of a strip,
 * keeping the section's first pair for closing a loop and its latest pair for measuring the next
 * step.
 */
#include "devtools/ContinuousMeshEditor.h"

void ContinuousMeshEditor::Add(const engine::Vector3& leftPosition, const engine::Vector3& rightPosition,
                               bool uvReverse) {
  float distance = 0;
  if (_first) {
    _beginVector = {leftPosition, rightPosition};
    _first = false;
  } else {
    distance = engine::Vector3::Distance(leftPosition, _beforeVector[0]);
  }
  // With width 2, a left-edge step of 3 adds 1.5 to v; a section's first pair adds 0.
  _UVv += distance / width;
  meshEditor.AddVertices(leftPosition);
  meshEditor.AddVertices(rightPosition);
  meshEditor.AddUV(engine::Vector2{uvReverse ? 1.0f : 0.0f, _UVv});
  meshEditor.AddUV(engine::Vector2{uvReverse ? 0.0f : 1.0f, _UVv});
  _beforeVector = {leftPosition, rightPosition};
}

void ContinuousMeshEditor::Bridge() {
  if (_first) return;
  Pair begin = _beginVector;
  Add(begin[0], begin[1], false);
}

void ContinuousMeshEditor::EndSection() {
  _first = true;
  _UVv = 0;
  _beginVector = {};
  _beforeVector = {};
  meshEditor.ResetAutoMakeTriangles();
}

void ContinuousMeshEditor::Clear() {
  meshEditor.Clear();
  EndSection();
}
