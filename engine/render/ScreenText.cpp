#include "engine/render/ScreenText.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(ScreenText);

std::vector<ScreenText*>& ScreenText::Registry() {
  static std::vector<ScreenText*> texts;
  return texts;
}
const std::vector<ScreenText*>& ScreenText::allTexts() { return Registry(); }
void ScreenText::OnEnable() { Registry().push_back(this); }
void ScreenText::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
