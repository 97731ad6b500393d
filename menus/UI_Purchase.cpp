/*
 * Fills the two labels from the subclass's strings and skips a missing label.
 */
#include "menus/UI_Purchase.h"

void UI_Purchase::Start() {
  if (UI_title) UI_title->set_text(Title());
  if (UI_list) UI_list->set_text(Offers());
}
