#include "engine/ui/TypewriterEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace engine {

REGISTER_COMPONENT(TypewriterEffect);

namespace {
// The byte length of the first `chars` characters of UTF-8 text.
size_t BytesOf(const std::string& text, size_t chars) {
  size_t i = 0;
  while (i < text.size() && chars > 0) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --chars;
  }
  return i;
}
}  // namespace

UILabel* TypewriterEffect::Label() { return GetComponent<UILabel>(); }

void TypewriterEffect::OnEnable() {
  if (!started_) ResetToBeginning();
}

void TypewriterEffect::ResetToBeginning() {
  started_ = true;
  UILabel* label = Label();
  full_ = label ? label->text() : std::string();
  elapsed_ = 0;
  bytes_ = 0;
  typing_ = !full_.empty();
  Show(0);
}

void TypewriterEffect::Finish() {
  typing_ = false;
  Show(full_.size());
}

void TypewriterEffect::Show(size_t bytes) {
  bytes_ = bytes;
  UILabel* label = Label();
  if (!label) return;
  // Reuses its buffer: a typed character costs no allocation once the text has been shown.
  shown_.assign(full_, 0, bytes);
  label->set_text(shown_);
}

void TypewriterEffect::Update() {
  if (!typing_) return;
  elapsed_ += Time::unscaledDeltaTime();
  float rate = charsPerSecond > 0 ? charsPerSecond : 1e9f;
  // A hair over, so a frame that ends on a character shows it despite rounding.
  size_t bytes = BytesOf(full_, static_cast<size_t>(elapsed_ * rate + 1e-3f));
  if (bytes != bytes_) Show(bytes);
  if (bytes >= full_.size()) typing_ = false;
}

}  // namespace engine
