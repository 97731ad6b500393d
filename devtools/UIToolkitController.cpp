/*
 * Rearranges a panel so that widgets sharing an atlas or font follow each other. ConstructWidget
 * is the whole pass: LineupWidget flattens the hierarchy, _ConstructWidget sets z and opens new
 * panels, and SortWidgetDepth numbers the result. The flattening has to come first, because the
 * split moves either a widget or its direct parent and looks no higher. No state is kept between
 * calls; the results live in the scene objects.
 */
#include "devtools/UIToolkitController.h"

#include <algorithm>
#include <climits>

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;
using engine::Transform;
using engine::UIWidget;

namespace {

// Every transform under t, t first, parents before children.
void CollectTransforms(Transform* t, std::vector<engine::Ref<Transform>>& out) {
  // Held as Ref because LineupWidget destroys objects while it walks this list and must see which
  // are gone.
  out.emplace_back(t);
  for (Transform* child : t->children()) CollectTransforms(child, out);
}

}  // namespace

UIToolkitController::Widgets UIToolkitController::GetWidgetList(GameObject* g) {
  Widgets widgets;
  if (g) g->GetComponentsInChildren(widgets, true);
  return widgets;
}

bool UIToolkitController::IsWidget(const Transform* t) {
  return t && t->gameObject()->GetComponent<UIWidget>() != nullptr;
}

bool UIToolkitController::IsPanel(const Transform* t) {
  return t && t->gameObject()->GetComponent<engine::UIPanel>() != nullptr;
}

bool UIToolkitController::IsLabel(const Transform* t) {
  return t && t->gameObject()->GetComponent<engine::UILabel>() != nullptr;
}

Transform* UIToolkitController::FindMyPanel(Transform* t) {
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (IsPanel(p)) return p;
  return nullptr;
}

std::string UIToolkitController::GetAtlasName(const UIWidget* widget) {
  // A sprite without an atlas and a label without a font both give the empty name, so the split
  // treats them as sharing one.
  if (auto* sprite = dynamic_cast<const engine::UISprite*>(widget))
    return sprite->atlas() ? sprite->atlas()->name() : std::string();
  if (auto* label = dynamic_cast<const engine::UILabel*>(widget))
    return label->font() ? label->font()->name() : std::string();
  return {};
}

void UIToolkitController::SetLocalPositionZ(Transform* t, float z) {
  engine::Vector3 p = t->localPosition();
  p.z = z;
  t->set_localPosition(p);
}

UIToolkitController::Widgets UIToolkitController::CollectWidget(GameObject* baseObj) {
  Widgets widgets = GetWidgetList(baseObj);
  // A stable sort leaves widgets of equal depth in hierarchy order, so repeated runs give the same
  // numbering.
  std::stable_sort(widgets.begin(), widgets.end(), UIWidgetCompare());
  return widgets;
}

UIToolkitController::Widgets UIToolkitController::SortWidgetDepth(GameObject* baseObj, int beginDepth,
                                                                  bool alwaysTopLabel) {
  Widgets widgets = CollectWidget(baseObj);
  int depth = beginDepth;
  if (!alwaysTopLabel) {
    for (UIWidget* w : widgets) w->set_depth(depth++);
    return widgets;
  }
  // The counter runs on from the first pass into the second. From 10, a sprite at 5, a label at 6
  // and a sprite at 9 become 10, 12 and 11.
  for (UIWidget* w : widgets)
    if (!IsLabel(w)) w->set_depth(depth++);
  for (UIWidget* w : widgets)
    if (IsLabel(w)) w->set_depth(depth++);
  // The list is still in the old order, which the labels may have left.
  std::stable_sort(widgets.begin(), widgets.end(), UIWidgetCompare());
  return widgets;
}

void UIToolkitController::LineupWidget(GameObject* baseObj) {
  if (!baseObj) return;
  Transform* base = baseObj->transform();
  for (UIWidget* w : GetWidgetList(baseObj)) {
    Transform* t = w->transform();
    Transform* parent = t->parent();
    if (t == base || !parent || parent == base) continue;
    // A widget sitting on a widget or panel moves alone, since its parent has a place of its own;
    // a plain container moves along with its widget.
    if (IsWidget(parent) || IsPanel(parent))
      t->SetParent(base, true);
    else
      parent->SetParent(base, true);
  }
  std::vector<engine::Ref<Transform>> all;
  CollectTransforms(base, all);
  for (auto& ref : all) {
    Transform* t = ref.get();
    // Destroying the last child can empty its parent, which was passed earlier in the list, so the
    // loop climbs until something is left to keep. Childless objects without a widget go whatever
    // else they carry.
    while (t && t != base && !IsWidget(t) && t->childCount() == 0) {
      // Read before the destroy, after which t can no longer be asked.
      Transform* parent = t->parent();
      engine::DestroyImmediate(t->gameObject());
      t = parent;
    }
  }
}

UIToolkitController::Widgets UIToolkitController::ConstructWidget(GameObject* basePanel, float beginZ, float zStep,
                                                                  int beginDepth, bool alwaysTopLabel) {
  if (!IsPanel(basePanel)) return {};
  LineupWidget(basePanel);
  _ConstructWidget(basePanel, beginZ, zStep, beginDepth, alwaysTopLabel);
  // Numbers once more across the base panel and the panels nested in it.
  return SortWidgetDepth(basePanel, beginDepth, alwaysTopLabel);
}

void UIToolkitController::_ConstructWidget(GameObject* basePanel, float beginZ, float zStep, int beginDepth,
                                           bool alwaysTopLabel) {
  while (basePanel) {
    // Each round handles one panel; the next round takes the panel split off from it, until a
    // round needs no split.
    Widgets list = SortWidgetDepth(basePanel, beginDepth, alwaysTopLabel);
    if (list.empty()) return;
    float z = beginZ;
    GameObject* next = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string atlas = GetAtlasName(list[i]);
      bool shared = false, otherMet = false, split = false;
      // Looks back from widget i. A match with no other atlas between continues a run; a match
      // behind another atlas means a split. In A, A, B, A the last A meets B first, then A, and
      // splits.
      for (size_t j = i; j-- > 0;) {
        if (GetAtlasName(list[j]) == atlas) {
          if (otherMet) {
            split = true;
            break;
          }
          shared = true;
        } else {
          otherMet = true;
        }
      }
      if (split) {
        auto* panelObject = new GameObject("Panel");
        panelObject->AddComponent<engine::UIPanel>();
        panelObject->transform()->SetParent(basePanel->transform(), false);
        panelObject->set_layer(basePanel->layer());
        // One step beyond the last z used; inside the new panel z starts again at 0.
        panelObject->transform()->set_localPosition(engine::Vector3{0, 0, z - zStep});
        int smallest = INT_MAX;
        // All later widgets move too, not just the one that clashed, so the new panel holds the
        // whole upper end of the depth order.
        for (size_t k = i; k < list.size(); ++k) {
          Transform* t = list[k]->transform();
          Transform* moved = IsPanel(t->parent()) ? t : t->parent();
          moved->SetParent(panelObject->transform(), true);
          SetLocalPositionZ(t, 0);
          // The next round numbers from here, which carries the depths on across panels: A, B, A,
          // B from 0 splits with 2.
          smallest = std::min(smallest, list[k]->depth());
        }
        next = panelObject;
        beginZ = 0;
        beginDepth = smallest;
        break;
      }
      Transform* t = list[i]->transform();
      // The container's z is cleared so that only the widget's own z sets it apart.
      if (!IsPanel(t->parent())) SetLocalPositionZ(t->parent(), 0);
      // Steps once for each new atlas: A, A, B, C with a step of 1 gives 0, 0, -1, -2.
      if (i > 0 && !shared) z -= zStep;
      SetLocalPositionZ(t, z);
    }
    basePanel = next;
  }
}
