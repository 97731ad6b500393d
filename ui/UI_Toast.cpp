/*
 * Show writes the translated text and schedules OnBack to close the toast. Start then sizes the
 * frame from the label, so the text must be set before Start measures it.
 */
#include "ui/UI_Toast.h"

#include "core/Localization.h"

REGISTER_COMPONENT(UI_Toast);

UI_Toast* UI_Toast::Show(engine::Component* parent, const std::string& contents) {
  UI_Toast* t = UI::Show<UI_Toast>(parent);
  if (!t) return nullptr;
  if (t->UI_contents) t->UI_contents->set_text(Localization::Get(contents));
  t->Invoke("OnBack", DEFAULT_AUTO_CLOSE_TIME);
  return t;
}

void UI_Toast::Start() {
  if (!UI_frame || !UI_contents) return;
  UI_frame->SetDimensions(static_cast<int>(2 * FRAME_WIDTH_SPACE + UI_contents->width()),
                          static_cast<int>(2 * FRAME_HEIGHT_SPACE + UI_contents->height()));
}
