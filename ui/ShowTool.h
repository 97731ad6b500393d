// Showing, hiding and writing the parts of a screen, where a part may be missing
// from its template: a missing part is passed over, and a part already in the
// wanted state is left alone.
#pragma once
#include <string>

#include "engine/canvas/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

class ShowTool {
 public:
  static void Show(engine::GameObject* go, bool on);
  // The component's own object.
  static void Show(engine::Component* c, bool on);
  static void SetText(engine::UILabel* label, const std::string& text);
  static void SetText(engine::Text* t, const std::string& text);
};
