// The confirm box of the canvas layer: one box made from
// "UI/Popups/ConfirmBox" on first use, with a title, a message and up to
// three buttons. Pressing yes or no closes the box and then runs the caller's
// action; the close button's action comes with the template.
#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "ui/BaseBox.h"

class ConfirmBox : public BaseBox {
 public:
  static inline engine::Ref<engine::GameObject> instance;
  Action moreActionOff;
  Action actionCloseButton;
  Action actionHide;
  engine::Ref<engine::Button> yesBtn, noBtn, closeBtn;
  engine::Ref<engine::Text> textYes, textNo;
  engine::Ref<engine::Text> titleText, messegerText;

  template <class F>
  static void Declare(F& f) {
    BaseBox::Declare(f);
    f.field("yesBtn", &ConfirmBox::yesBtn).field("noBtn", &ConfirmBox::noBtn).field("closeBtn", &ConfirmBox::closeBtn);
    f.field("textYes", &ConfirmBox::textYes).field("textNo", &ConfirmBox::textNo);
    f.field("titleText", &ConfirmBox::titleText).field("messegerText", &ConfirmBox::messegerText);
  }

  // Makes the box on first use, shows it and returns it (none when its template is missing).
  static ConfirmBox* Setup();
  void AddMessageYesNo(const std::string& str, const std::string& message, Action actionYes, Action actionNo,
                       const std::string& stringYes = "", const std::string& stringNo = "");
  void AddMessageYes(const std::string& str, const std::string& message, Action actionYes = nullptr);
  void AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, Action actionYes);

  void OnStart() override;
  void DoClose() override;

 private:
  void SetTexts(const std::string& str, const std::string& message);
  // The button closes the box, then runs the action; its earlier listeners go.
  void Wire(engine::Button* button, Action action);
  void SetLabel(engine::Text* label, const std::string& given, const char* fallback);
  void FillYesOnly(const std::string& str, const std::string& message, Action actionYes, bool showClose);
};
