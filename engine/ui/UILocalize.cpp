/*
 * Fills a label's text, and its font if one is given, from sources shared by all instances, using
 * a key settled in Awake().
 */
#include "engine/ui/UILocalize.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"

namespace engine {

REGISTER_COMPONENT(UILocalize);

// Function statics, so the game can install its sources from any static initialiser.
UILocalize::Translator& UILocalize::translator() {
  static Translator t;
  return t;
}

UILocalize::FontSource& UILocalize::fontSource() {
  static FontSource f;
  return f;
}

void UILocalize::SetSources(Translator translate, FontSource font) {
  translator() = std::move(translate);
  fontSource() = std::move(font);
}

void UILocalize::Awake() {
  // Must happen before OnLocalize() overwrites the label, or a translated text would be taken as
  // the key.
  if (key.empty())
    if (auto* label = GetComponent<UILabel>()) key = label->text();
}

void UILocalize::OnLocalize() {
  auto* label = GetComponent<UILabel>();
  if (!label) return;
  if (fontSource())
    if (auto* font = dynamic_cast<UIFont*>(fontSource()())) label->set_font(font);
  label->set_text(translator() ? translator()(key) : key);
}

}  // namespace engine
