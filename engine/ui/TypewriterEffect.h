// Types the text of the label on its object one character after another, at
// a rate in characters per second of real time, and keeps the label's whole
// text while it types. ResetToBeginning types the label's current text anew.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class UILabel;

class TypewriterEffect : public Component {
 public:
  float charsPerSecond = 40;

  template <class F>
  static void Declare(F& f) {
    f.field("charsPerSecond", &TypewriterEffect::charsPerSecond);
  }

  // Starts typing the label's text from its first character.
  void ResetToBeginning();
  // Shows the whole text at once.
  void Finish();
  bool isActive() const { return typing_; }
  // The text being typed, whole.
  const std::string& fullText() const { return full_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Show(size_t bytes);
  UILabel* Label();
  std::string full_, shown_;
  float elapsed_ = 0;
  size_t bytes_ = 0;
  bool typing_ = false;
  bool started_ = false;
};

}  // namespace engine
