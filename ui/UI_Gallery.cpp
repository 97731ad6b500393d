/*
 * Runs the gallery screen: Start fills the list and sets the section bar, and the click handlers
 * open the other screens or change the list and bar. FillRow writes a row's content whenever the
 * list asks for it, while Update recolours the badges each frame. The handlers are registered by
 * name in Declare, so a renamed one has to change there too.
 */
#include "ui/UI_Gallery.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/NumberFormat.h"
#include "ui/UI_Capture.h"
#include "ui/UI_Curtain.h"
#include "ui/UI_Message.h"
#include "ui/UI_Popup.h"
#include "ui/UI_ProductPopup.h"
#include "ui/UI_Toast.h"
#include "ui/UI_Wait.h"

REGISTER_COMPONENT(UI_GalleryRow);
REGISTER_COMPONENT(UI_Gallery);

void UI_Gallery::Start() {
  // Value 0 stands for the long list and matches the initial listCount_, so the toggle and the
  // list start in agreement.
  listLength.set_value(0);
  if (list) list->Initialize(listCount_, [this](UIScrollViewHelperUILinker* row) { FillRow(row); }, 0);
  if (sections) sections->set_value(3);
}

void UI_Gallery::FillRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_GalleryRow*>(linker);
  if (!row) return;
  // Rows are reused for other items, so the badge is switched off as well as on. Index 2 becomes
  // item 3, with the amount 3 * 1250 = 3750 and a visible badge.
  int item = row->itemIndex + 1;
  if (row->title) row->title->set_text("Item " + std::to_string(item));
  if (row->amount) row->amount->set_text(engine::NumberFormat::N0(static_cast<long long>(item) * 1250));
  if (row->badge) row->badge->gameObject()->SetActive(item % 3 == 0);
}

void UI_Gallery::Update() {
  UI_BasicMonitor::Update();
  if (!list || !badgeColor) return;
  // The badges take their colour from one tween, so they pulse together. A buffer without a
  // gallery row is skipped by the cast.
  for (const UIScrollViewHelper::ItemBuffer& b : list->rows())
    if (auto* row = dynamic_cast<UI_GalleryRow*>(b.uiLinker); row && row->badge) row->badge->set_color(badgeColor->now);
}

void UI_Gallery::OnCurtainClick() {
  UI_Curtain* curtain = UI_Curtain::Show_0(nullptr);
  if (!curtain) return;
  auto closeAtEnd = [](UI_Curtain* c, float, bool complete) {
    if (complete) c->Close();
  };
  // Only the second half gets closeAtEnd, as the first half's completion call would otherwise
  // close the curtain before it fades out. With 0.5 s in, 0.3 s held and 0.5 s out, it closes
  // after about 1.3 s.
  StartCoroutine(curtain->Fade_010_Process(0.5f, 0.3f, nullptr, 0.5f, 0, closeAtEnd));
}

void UI_Gallery::OnMessageClick() {
  UI_Message::Show(messageAnchor ? messageAnchor->transform() : nullptr, "Image - Tools (128)", UI_Message::ICON_HEIGHT,
                   "The performance of the motorbike has been dropped.\nPlease click the Repair button to repair!",
                   UI_Message::PointPosition::Left, 0.5f, nullptr, -1, 5);
}

void UI_Gallery::OnToastClick() { UI_Toast::Show(nullptr, "Your progress has been saved."); }

void UI_Gallery::OnWaitClick() { UI_Wait::Show(nullptr, 2); }

void UI_Gallery::OnRewardClick() { UI_ProductPopup::Show("Image - Coin (128)", 1500); }

void UI_Gallery::OnPopupClick() {
  UI_Popup::ShowOK("NOTICE", "A new motorbike is waiting for you in the garage.", true, 0);
}

void UI_Gallery::OnQuestionClick() {
  UI_Popup::ShowNoYES("QUIT", "Do you want to leave the race?",
                      [](UI_Popup* p, const std::string& name) {
                        p->Close();
                        // The callback gets the pressed button's name; "2" is the Yes answer, and
                        // any other name only closes the popup.
                        if (name == "2") UI_Toast::Show(nullptr, "You chose Yes.");
                      },
                      true);
}

void UI_Gallery::OnLongTextClick() {
  std::string text;
  for (int i = 0; i < 12; ++i)
    text += "Ride the roads of every map, win races for coins and stars, upgrade the speed, torque, handling "
            "and brakes of your motorbike. ";
  UI_Popup::ShowOK("", text, true, 0);
}

void UI_Gallery::OnCaptureClick() { UI::Show<UI_Capture>(nullptr); }

void UI_Gallery::OnSectionMore() {
  if (sections) sections->set_value(sections->value() + 1);
}

void UI_Gallery::OnSectionLess() {
  if (sections) sections->set_value(sections->value() - 1);
}

void UI_Gallery::OnListLengthChange() {
  int count = listLength.value() == 0 ? LONG_LIST : SHORT_LIST;
  // A toggle event that leaves the count unchanged must not initialise the list again. Without a
  // list, listCount_ keeps its old value.
  if (count == listCount_ || !list) return;
  listCount_ = count;
  list->Initialize(listCount_, [this](UIScrollViewHelperUILinker* row) { FillRow(row); }, 0);
}

void UI_Gallery::OnBack() { engine::Application::Quit(); }
