/*
 * Arranges the active children that have a RectTransform in rows centred on the object's
 * rectangle. SetLayout gathers them afresh on each run, gets the row length from Columns and
 * overwrites their anchors, pivot, size and position.
 */
#include "engine/canvas/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(GridLayoutGroup);

int GridLayoutGroup::Columns() const {
  if (constraintCount > 0) return constraintCount;
  const RectTransform* own = GetComponent<RectTransform>();
  const float width = own ? own->rect().width : 0;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n cells have only n - 1 gaps, so one spacing is added to the width: 340 wide with cells of 100
  // and gaps of 20 gives 360 / 120 = 3.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*>& cells = cells_;
  cells.clear();
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* child = t->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
  }
  if (cells.empty()) return;
  const int columns = Columns();
  const int count = static_cast<int>(cells.size());
  const int rows = (count + columns - 1) / columns;
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    const int inRow = std::min(columns, count - row * columns);
    RectTransform* rt = cells[static_cast<size_t>(i)];
    // Must come before the position, which is measured from these anchors.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0.5f);
    rt->sizeDelta = cellSize;
    // Three cells in two columns with steps of 100 land at (-50, 50), (50, 50) and (0, -50).
    rt->set_anchoredPosition(Vector2((column - (inRow - 1) * 0.5f) * stepX, ((rows - 1) * 0.5f - row) * stepY));
  }
}

}  // namespace engine
