// Turns a vertical scroll view into a recycling list: it keeps only the rows
// that fit in the view plus a few, and while the player scrolls it moves the
// row that leaves one end to the other end and asks the screen to fill it
// with the next item. Rows are compared with the view in the panel's own
// units (the clip region moves with the scroll), whatever the root's scale.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "ui/UIScrollViewHelperUILinker.h"

class UIScrollViewHelper : public engine::Component {
 public:
  struct ItemBuffer {
    engine::Transform* t = nullptr;
    UIScrollViewHelperUILinker* uiLinker = nullptr;
  };
  using SetItem = std::function<void(UIScrollViewHelperUILinker*)>;

  engine::Ref<engine::UIPanel> uiPanel;
  engine::Ref<engine::UIScrollView> uiScrollView;
  engine::Ref<engine::GameObject> itemBase;
  float itemHeight = 100;

  int canVisibleItemCount = 0;

  // Builds the rows (first call) or puts them back (later calls), binds them
  // to items from viewItemIndex on and sets the scroll bar.
  void Initialize(int count, SetItem onSetItem, int viewItemIndex);
  // Fills every bound row again.
  void Refresh();

  int itemCount() const { return _itemCount; }
  int firstItemIndex() const { return _itemIndex; }
  int rowCount() const { return _itemBufferCount; }
  const std::vector<ItemBuffer>& rows() const { return _itemBuffers; }
  float scrollBarValue() const { return _scrollBar; }

  void Start() override { StartStep(); }
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    f.field("uiPanel", &UIScrollViewHelper::uiPanel);
    f.field("uiScrollView", &UIScrollViewHelper::uiScrollView);
    f.field("itemBase", &UIScrollViewHelper::itemBase);
    f.field("itemHeight", &UIScrollViewHelper::itemHeight);
    f.method("StartStep", &UIScrollViewHelper::StartStep);
  }

 private:
  void StartStep();
  // A row's height in the panel's units, measured from where the window is.
  float ViewY(const ItemBuffer& row) const;
  void PlaceRow(ItemBuffer& row, int slot);

  bool _started = false;
  engine::Vector3 _panelPosition;
  engine::Vector2 _panelClipOffset;
  engine::Vector2 _panelViewSize;
  engine::Vector3 _itemBasePosition;
  std::vector<ItemBuffer> _itemBuffers;
  int _itemBufferCount = 0;
  int _itemBufferLastIndex = -1;
  float _itemLimitMinPosition = 0;
  float _itemLimitMaxPosition = 0;
  int _itemCount = 0;
  int _itemIndex = 0;
  SetItem _onSetItem;
  int _limitItemIndex = 0;
  float _scrollBar = 0;
};
