/*
 * Shows a long vertical list with a small set of rows that are reused as it scrolls. The first
 * Initialize clones the rows from a template and measures the view; later calls put the same rows
 * back in their starting places. Each row's linker carries the index of its item, and the callback
 * fills the row from it. Update moves a row that has gone far enough past one end to the other end
 * and has it filled again. Until the rows exist, Update and Refresh do nothing.
 */
#include "ui/UIScrollViewHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/ui/UIScrollBar.h"

REGISTER_COMPONENT(UIScrollViewHelper);

// Measured in the panel's space less its clip offset, so the value follows the scrolling and can
// be held against the two limits.
float UIScrollViewHelper::ViewY(const ItemBuffer& row) const {
  engine::UIPanel* p = uiPanel.get();
  if (!p || !row.t) return 0;
  return p->transform()->InverseTransformPoint(row.t->position()).y - p->clipOffset.y;
}

void UIScrollViewHelper::PlaceRow(ItemBuffer& row, int slot) {
  row.t->set_localPosition({_itemBasePosition.x, _itemBasePosition.y - slot * itemHeight, _itemBasePosition.z});
}

void UIScrollViewHelper::Initialize(int count, SetItem onSetItem, int viewItemIndex) {
  engine::UIPanel* panel = uiPanel.get();
  if (!panel) {
    engine::Debug::LogError("UIScrollViewHelper on \"" + name() + "\": no panel");
    return;
  }
  _onSetItem = std::move(onSetItem);
  if (_itemBufferLastIndex < 0) {
    engine::GameObject* base = itemBase.get();
    if (!base) {
      engine::Debug::LogError("UIScrollViewHelper on \"" + name() + "\": no row template");
      return;
    }
    base->SetActive(false);
    // Added to the template so that each clone has a linker, which the code below relies on.
    if (!base->GetComponent<UIScrollViewHelperUILinker>()) base->AddComponent<UIScrollViewHelperUILinker>();
    _panelPosition = panel->transform()->localPosition();
    _panelClipOffset = panel->clipOffset;
    _panelViewSize = panel->GetViewSize();
    // A view 500 high with rows of 100 gives 5 + 1 = 6 visible rows, and two spare ones make 8.
    canVisibleItemCount = static_cast<int>(std::ceil(_panelViewSize.y / itemHeight)) + 1;
    _itemBufferCount = canVisibleItemCount + 2;
    _itemBasePosition = base->transform()->localPosition();
    engine::Transform* parent = base->transform()->parent();
    _itemBuffers.clear();
    for (int i = 0; i < _itemBufferCount; ++i) {
      engine::GameObject* row = SceneObjectTool::Instantiate(base);
      row->transform()->SetParent(parent, false);
      row->set_name(std::to_string(i));
      ItemBuffer buffer{row->transform(), row->GetComponent<UIScrollViewHelperUILinker>()};
      PlaceRow(buffer, i);
      _itemBuffers.push_back(buffer);
    }
    if (uiScrollView) {
      uiScrollView->UpdateScrollbars(true);
      if (uiScrollView->verticalScrollBar) uiScrollView->verticalScrollBar->set_value(0);
    }
    _itemBufferLastIndex = _itemBufferCount - 1;
    float firstY = ViewY(_itemBuffers.front());
    // With 8 rows of 100, 6 of them visible and the first at 0, the limits are 250 and -650. A row
    // moved down from 250 lands at -550 and one moved up from -650 lands at 150, both inside the
    // limits, so a row does not bounce between the ends.
    _itemLimitMinPosition = firstY + 2.5f * itemHeight;
    _itemLimitMaxPosition = firstY - (0.5f + canVisibleItemCount) * itemHeight;
    // The template is gone after this, so later calls depend on the rows and sizes kept here.
    engine::Destroy(base);
    itemBase = nullptr;
  } else {
    panel->transform()->set_localPosition(_panelPosition);
    panel->clipOffset = _panelClipOffset;
    for (int i = 0; i < _itemBufferCount; ++i) PlaceRow(_itemBuffers[i], i);
  }

  _itemCount = count;
  _itemIndex = 0;
  _limitItemIndex = 0;
  // With 20 items and 8 rows the window starts at 12 at the latest, so that each row has an item.
  if (count > _itemBufferCount) {
    _limitItemIndex = count - _itemBufferCount;
    _itemIndex = std::clamp(viewItemIndex, 0, _limitItemIndex);
  }
  for (int i = 0; i < _itemBufferCount; ++i) {
    ItemBuffer& row = _itemBuffers[i];
    if (i < count) {
      row.uiLinker->itemIndex = _itemIndex + i;
      row.t->gameObject()->SetActive(true);
      if (_onSetItem) _onSetItem(row.uiLinker);
    } else {
      row.t->gameObject()->SetActive(false);
    }
  }
  engine::UIScrollView* view = uiScrollView.get();
  engine::UIScrollBar* bar = view ? view->verticalScrollBar.get() : nullptr;
  float viewHeight = _panelViewSize.y;
  if (viewHeight <= 0 || count * itemHeight / viewHeight <= 1) {
    if (view) view->set_enabled(false);
    if (bar) bar->set_visible(false);
    _scrollBar = 0;
    return;
  }
  if (bar) bar->set_visible(true);
  if (view) {
    view->set_enabled(true);
    view->UpdateScrollbars(true);
  }
  float value = 0;
  // The bar covers just the rows that exist. Up to the limit the window itself starts at the
  // wanted item and the bar stays at 0. Past it, item 13 with a limit of 12, 8 rows of 100 and a
  // view of 500 gives 100 / (800 - 500) = 0.33.
  if (count > _itemBufferCount) {
    if (viewItemIndex > _limitItemIndex)
      value = itemHeight * (viewItemIndex - _limitItemIndex) / (itemHeight * _itemBufferCount - viewHeight);
  } else {
    value = itemHeight * viewItemIndex / (itemHeight * count - viewHeight);
  }
  // An index past the end (or before the start) keeps the bar inside its range.
  _scrollBar = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  if (bar) bar->set_value(_scrollBar);
  // Before the first StartStep the value simply waits in _scrollBar, which StartStep applies.
  if (_started) Invoke("StartStep", 0);
}

void UIScrollViewHelper::StartStep() {
  _started = true;
  engine::UIScrollView* view = uiScrollView.get();
  if (!view) return;
  view->UpdateScrollbars(true);
  if (engine::UIScrollBar* bar = view->verticalScrollBar.get()) bar->set_value(_scrollBar);
}

void UIScrollViewHelper::Refresh() {
  if (_itemBufferLastIndex < 0 || !_onSetItem) return;
  // Update keeps the buffer in item order, so the first _itemCount rows are the ones in use.
  for (int i = 0; i < _itemBufferCount && i < _itemCount; ++i) _onSetItem(_itemBuffers[i].uiLinker);
}

void UIScrollViewHelper::Update() {
  if (_itemBufferLastIndex < 0 || _itemCount <= _itemBufferCount) return;
  const float span = _itemBufferCount * itemHeight;
  if (_itemIndex + _itemBufferCount < _itemCount && ViewY(_itemBuffers.front()) >= _itemLimitMinPosition) {
    // A copy of the entry, since after the rotation a reference to the front would name another
    // row.
    ItemBuffer row = _itemBuffers.front();
    engine::Vector3 p = row.t->localPosition();
    // Moving by the whole buffer, 800 for 8 rows of 100, puts the row right under the last one.
    row.t->set_localPosition({p.x, p.y - span, p.z});
    std::rotate(_itemBuffers.begin(), _itemBuffers.begin() + 1, _itemBuffers.end());
    if (uiScrollView) uiScrollView->UpdateScrollbars(true);
    int old = _itemIndex++;
    // With 8 rows the window held items old to old + 7, so the next one is old + 8.
    row.uiLinker->itemIndex = old + _itemBufferCount;
    if (_onSetItem) _onSetItem(row.uiLinker);
  } else if (_itemIndex > 0 && ViewY(_itemBuffers.back()) <= _itemLimitMaxPosition) {
    ItemBuffer row = _itemBuffers.back();
    engine::Vector3 p = row.t->localPosition();
    row.t->set_localPosition({p.x, p.y + span, p.z});
    std::rotate(_itemBuffers.rbegin(), _itemBuffers.rbegin() + 1, _itemBuffers.rend());
    if (uiScrollView) uiScrollView->UpdateScrollbars(true);
    row.uiLinker->itemIndex = --_itemIndex;
    if (_onSetItem) _onSetItem(row.uiLinker);
  }
}
