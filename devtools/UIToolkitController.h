// Design-time organiser of a widget panel: flattens its hierarchy, gives the
// widgets consecutive drawing depths (labels on top when asked) and splits
// them into extra panels wherever their atlases interleave, so that each panel
// draws in few batches.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIWidget.h"

class UIToolkitController {
 public:
  struct UIWidgetCompare {
    bool operator()(const engine::UIWidget* a, const engine::UIWidget* b) const { return a->depth() < b->depth(); }
  };
  using Widgets = std::vector<engine::UIWidget*>;

  // Every widget on g and below it, inactive ones included, parents first.
  static Widgets GetWidgetList(engine::GameObject* g);
  static bool IsWidget(const engine::Transform* t);
  static bool IsWidget(const engine::Component* c) { return c && IsWidget(c->transform()); }
  static bool IsPanel(const engine::Transform* t);
  static bool IsPanel(const engine::Component* c) { return c && IsPanel(c->transform()); }
  static bool IsPanel(const engine::GameObject* g) { return g && IsPanel(g->transform()); }
  static bool IsLabel(const engine::Transform* t);
  static bool IsLabel(const engine::Component* c) { return c && IsLabel(c->transform()); }
  // The nearest ancestor (not t itself) that carries a panel, or null.
  static engine::Transform* FindMyPanel(engine::Transform* t);
  // What the widget batches by: its atlas, font or texture name; empty when none.
  static std::string GetAtlasName(const engine::UIWidget* widget);
  static void SetLocalPositionZ(engine::Transform* t, float z);

  // The widgets under baseObj by depth, lowest first.
  static Widgets CollectWidget(engine::GameObject* baseObj);
  // Depths beginDepth, beginDepth + 1, ... in depth order; with alwaysTopLabel
  // every label after every other widget.
  static Widgets SortWidgetDepth(engine::GameObject* baseObj, int beginDepth, bool alwaysTopLabel);
  // Moves every widget (or its plain container) directly under baseObj and
  // destroys the empty objects left behind.
  static void LineupWidget(engine::GameObject* baseObj);
  // Flattens, renumbers, sets z and splits; empty when basePanel carries no panel.
  static Widgets ConstructWidget(engine::GameObject* basePanel, float beginZ, float zStep, int beginDepth,
                                 bool alwaysTopLabel);
  static void _ConstructWidget(engine::GameObject* basePanel, float beginZ, float zStep, int beginDepth,
                               bool alwaysTopLabel);
};
