// Gives the label on its object the translated text of a key, and looks it up
// again whenever the translation table broadcasts "OnLocalize" (a language
// change) to the UI roots; it also gives the label the table's font when one
// is set. The game installs the look-up and the font source at start-up.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class UILocalize : public Component {
 public:
  // The text key; the label's own text when left empty.
  std::string key;

  using Translator = std::function<std::string(const std::string&)>;
  using FontSource = std::function<Object*()>;
  // The key-to-text look-up (without one keys show as they are) and the
  // source of the font localised labels take when it gives a UIFont.
  static void SetSources(Translator translate, FontSource font);

  void OnLocalize();
  void Awake() override;
  void OnEnable() override { OnLocalize(); }

  template <class F>
  static void Declare(F& f) {
    f.field("key", &UILocalize::key);
    f.method("OnLocalize", &UILocalize::OnLocalize);
  }

 private:
  static Translator& translator();
  static FontSource& fontSource();
};

}  // namespace engine
