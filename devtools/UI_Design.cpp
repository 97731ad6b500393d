/*
 * Applies stored layout numbers to two kinds of scrolling list, so that panel, frames and scroll
 * bar agree in size and place. Both kinds find their parts by fixed child paths, reset the list's
 * panel first, and derive the rest from its size. The panel is required, and without it a warning
 * is logged and nothing moves; the decorative parts are optional and skipped when absent. Sizes
 * are cut to whole units when given to widgets, while positions stay fractional.
 */
#include "devtools/UI_Design.h"

#include "app/DataContains.h"
#include "app/GameController.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelper.h"

REGISTER_COMPONENT(UI_Design);

using engine::GameObject;
using engine::Vector3;

namespace {

// Gives null both when the path is missing and when the object there has no sprite, so callers
// need one check.
engine::UISprite* SpriteAt(GameObject* root, const std::string& path) {
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::UISprite>() : nullptr;
}

// The panel of a recycling list with a clean clip of this size, scrolled to the top.
void ResetPanel(UIScrollViewHelper& list, const Vector3& at, float width, float height) {
  // Callers have already checked that the list has a panel; the scroll view and its bar may be
  // missing.
  engine::UIPanel* panel = list.uiPanel.get();
  panel->transform()->set_localPosition(at);
  panel->clipOffset = engine::Vector2{0, 0};
  panel->baseClipRegion = engine::Vector4{0, 0, width, height};
  if (engine::UIScrollView* view = list.uiScrollView.get()) {
    // The bars are refreshed against the new clip before the value is set to the top.
    view->UpdateScrollbars(true);
    if (engine::UIScrollBar* bar = view->verticalScrollBar.get()) bar->set_value(0);
  }
}

// The list's vertical scroll bar, its background `height` high and its thumb as big.
engine::UIScrollBar* PlaceScrollBar(UIScrollViewHelper& list, const Vector3& at, float height) {
  // Null when the list has no scroll view or no vertical bar, which the popup layout takes as no
  // bar to leave room for.
  engine::UIScrollView* view = list.uiScrollView.get();
  engine::UIScrollBar* bar = view ? view->verticalScrollBar.get() : nullptr;
  if (!bar) return nullptr;
  bar->transform()->set_localPosition(at);
  if (engine::UIWidget* back = bar->backgroundWidget.get()) {
    back->set_height(static_cast<int>(height));
    if (engine::UIWidget* fore = bar->foregroundWidget.get()) {
      fore->set_width(back->width());
      fore->set_height(back->height());
    }
  }
  return bar;
}

}  // namespace

UI_Design* UI_Design::instance() {
  // Looked up through the game's root on first use and then kept. While the root or its data is
  // not there yet the result is null, and the next call tries again.
  if (!instance_) {
    GameController* root = GameController::Instance();
    if (root && root->dataContains) instance_ = root->dataContains->uI_Design.get();
  }
  return instance_.get();
}

// The base layout does nothing; the list kinds below bring their own.
void UI_Design::UI_DesignBase::Update(GameObject*) {}

void UI_Design::FixList::UpdateAll() {
  // A path that finds no object is passed over without a warning.
  for (auto& path : gameObjectPaths)
    if (GameObject* target = SceneObjectTool::Find(path)) Update(target);
}

void UI_Design::FixList::Update(GameObject* targetRoot) {
  if (!targetRoot) return;
  UIScrollViewHelper* list = targetRoot->GetComponentInChildren<UIScrollViewHelper>(true);
  if (!list || !list->uiPanel) {
    engine::Debug::LogWarning("[UI_Design] " + targetRoot->name() + " has no scroll list with a panel");
    return;
  }
  // Keeps the list's left edge at -640 for any width: a width of 800 gives a centre of -240,
  // spanning -640 to 160.
  float b = width * 0.5f - 640;
  ResetPanel(*list, Vector3{b, YOffset, 0}, width, height);
  if (engine::UISprite* background = SpriteAt(targetRoot, "Background")) {
    background->transform()->set_localPosition(Vector3{b, YOffset, 0});
    background->set_width(static_cast<int>(width));
    background->set_height(static_cast<int>(height));
  }
  // Half the width right of the centre is the list's right edge, 160 in the same example.
  PlaceScrollBar(*list, Vector3{width * 0.5f + b, YOffset, 0}, height + scrollBarHeightOffset);
  engine::Debug::Log("[UI_Design] fix list update " + targetRoot->name());
}

void UI_Design::PopupList::Update(GameObject* targetRoot) {
  if (!targetRoot) return;
  // The popup's parts hang under the list object itself, so this prefix serves for every path
  // below.
  const std::string p = rootActionList ? "Action/List" : "Action";
  engine::Transform* at = targetRoot->transform()->Find(p);
  UIScrollViewHelper* list = at ? at->gameObject()->GetComponent<UIScrollViewHelper>() : nullptr;
  if (!list || !list->uiPanel) {
    engine::Debug::LogWarning("[UI_Design] " + targetRoot->name() + " has no scroll list with a panel at " + p);
    return;
  }
  // The width is taken from the present clip and put back unchanged; only the height is worked out
  // anew.
  float w = list->uiPanel->baseClipRegion.z;
  float ih = list->itemHeight;
  // Moved down by half the title's height, leaving room for the title above the list.
  float y = -titleHeight * 0.5f;
  // Tall enough for the wanted number of items: 5 items of 60 with an offset of 10 give 310.
  float L = innerFrameHeightOffset + ih * static_cast<float>(viewItemCount);
  ResetPanel(*list, Vector3{0, y, 0}, w, L);

  float W = w + innerFrameWidthSpace;
  float H = L + innerFrameHeightSpace;
  if (engine::UISprite* inner = SpriteAt(targetRoot, p + "/Inner Frame")) {
    inner->transform()->set_localPosition(Vector3{0, y, 0});
    inner->set_width(static_cast<int>(W));
    inner->set_height(static_cast<int>(H));
  }
  // Centred on the inner frame's right edge, and kept for its width, which the selection mark
  // needs.
  engine::UIScrollBar* bar = PlaceScrollBar(*list, Vector3{W * 0.5f, y, 0}, H + scrollBarHeightOffset);

  engine::UISprite* select = SpriteAt(targetRoot, p + "/Items/Item Base/Select");
  engine::UISprite* itemBase = SpriteAt(targetRoot, p + "/Items/Item Base");
  if (select && itemBase) {
    engine::UIWidget* back = bar ? bar->backgroundWidget.get() : nullptr;
    if (scrollBar && back) {
      // Narrowed by the bar's width and moved left by half of it, so the left edge stays put: on a
      // base of 500 with a bar of 20, the mark is 480 wide at -10 and still starts at -250.
      select->transform()->set_localPosition(Vector3{-static_cast<float>(back->width()) * 0.5f, 0, 0});
      select->set_width(itemBase->width() - back->width());
    } else {
      select->transform()->set_localPosition(Vector3{0, 0, 0});
      select->set_width(itemBase->width());
    }
  }

  // The outer frame encloses the inner frame, the title and some spare space, and stays centred on
  // the popup.
  float H2 = H + titleHeight + frameHeightSpace;
  if (engine::UISprite* frame = SpriteAt(targetRoot, p + "/Frame")) {
    frame->transform()->set_localPosition(Vector3{0, 0, 0});
    frame->set_width(static_cast<int>(W + frameWidthSpace));
    frame->set_height(static_cast<int>(H2));
  }
  // Puts the title's top edge level with the frame's before the offset: a frame of 400 and a title
  // of 40 give 180.
  float ty = titleYOffset + H2 * 0.5f - titleHeight * 0.5f;
  if (engine::Transform* title = targetRoot->transform()->Find(p + "/Title"))
    title->set_localPosition(Vector3{0, ty, 0});
  // Shares the title's height and starts from the outer frame's right edge, so it follows when the
  // list's width changes.
  if (engine::Transform* quit = targetRoot->transform()->Find(p + "/Quit Button"))
    quit->set_localPosition(Vector3{(W + frameWidthSpace) * 0.5f + quitButtonXOffset, ty, 0});
  engine::Debug::Log("[UI_Design] popup list update " + targetRoot->name());
}
