/*
 * Each ground point adds a foot and a top vertex, and the mesh editor joins consecutive pairs into
 * quads. The texture's u follows the distance walked along the tops.
 */
#include "devtools/HeightPlaneGenerator.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

HeightPlaneGenerator::HeightPlaneGenerator(bool flipTriangles) {
  _meshEditor.set_autoMakeTriangles(true);
  _meshEditor.flipTriangles = flipTriangles;
}

void HeightPlaneGenerator::AddVertices(const Vector3& v) {
  Vector3 top = v + Vector3{0, height, 0};
  _meshEditor.AddVertices(v);
  _meshEditor.AddVertices(top);
  // The first point has no predecessor, so its step is 0; this also discards the point remembered
  // from before a Clear.
  if (_meshEditor.vertices.size() <= 2) _before = top;
  float step = Vector3::Distance(top, _before);
  _distanceUV += _meshEditor.flipTriangles ? step : -step;
  // With height 2, heightUV 0 to 1, ratio 1 and distance 3, u is 1.5.
  float u = std::fabs(heightUV.max - heightUV.min) / height * widthUVRatio.random() * _distanceUV;
  _meshEditor.AddUV(Vector2{u, heightUV.min});
  _meshEditor.AddUV(Vector2{u, heightUV.max});
  _before = top;
}

void HeightPlaneGenerator::Clear() {
  _meshEditor.Clear();
  _distanceUV = 0;
}
