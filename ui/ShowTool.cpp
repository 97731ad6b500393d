/*
 * Each helper checks for null and compares before it writes, so a screen can call it on every
 * refresh without repeated activations or text changes.
 */
#include "ui/ShowTool.h"

void ShowTool::Show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShowTool::Show(engine::Component* c, bool on) {
  if (c) Show(c->gameObject(), on);
}

void ShowTool::SetText(engine::UILabel* label, const std::string& text) {
  if (label && label->text() != text) label->set_text(text);
}

void ShowTool::SetText(engine::Text* t, const std::string& text) {
  if (t && t->text != text) t->text = text;
}
