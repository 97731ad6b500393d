// Lays the active children of a canvas object out in a grid of equal cells:
// as many columns as fit the object's width (or a fixed count), rows from the
// top, each row centred. Every child gets the cell size.
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class RectTransform;

class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  int constraintCount = 0;  // columns; 0 fits them to the width

  template <class F>
  static void Declare(F& f) {
    f.field("cellSize", &GridLayoutGroup::cellSize).field("spacing", &GridLayoutGroup::spacing);
    f.field("constraintCount", &GridLayoutGroup::constraintCount);
  }

  // The columns the grid uses for its width.
  int Columns() const;
  // Places the children now (the frame's late update does it too).
  void SetLayout();
  void LateUpdate() override { SetLayout(); }

 private:
  std::vector<RectTransform*> cells_;  // kept: the layout runs every frame
};

}  // namespace engine
