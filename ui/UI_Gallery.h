// The widget gallery: a screen of buttons that open each dialog, popup,
// curtain and the capture screen, beside a recycling list of a hundred rows
// with a pulsing badge, a section bar and a toggle pair that switches the
// list between a long and a short one. Scene "UIGallery"; the back key quits.
#pragma once
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelper.h"
#include "ui/UIScrollViewHelperUILinker.h"
#include "ui/UISectionSlider.h"
#include "ui/UITweenColor.h"
#include "ui/UI_BasicMonitor.h"

// One row of the gallery's list.
class UI_GalleryRow : public UIScrollViewHelperUILinker {
 public:
  engine::Ref<engine::UILabel> title;
  engine::Ref<engine::UILabel> amount;
  engine::Ref<engine::UISprite> badge;

  template <class F>
  static void Declare(F& f) {
    UIScrollViewHelperUILinker::Declare(f);
    f.field("title", &UI_GalleryRow::title);
    f.field("amount", &UI_GalleryRow::amount);
    f.field("badge", &UI_GalleryRow::badge);
  }
};

class UI_Gallery : public UI_BasicMonitor {
 public:
  static constexpr int LONG_LIST = 100;
  static constexpr int SHORT_LIST = 5;

  engine::Ref<UIScrollViewHelper> list;
  engine::Ref<UISectionSlider> sections;
  engine::Ref<UITweenColor> badgeColor;
  engine::Ref<engine::GameObject> messageAnchor;
  ToggleController listLength;

  void OnCurtainClick();
  void OnMessageClick();
  void OnToastClick();
  void OnWaitClick();
  void OnRewardClick();
  void OnPopupClick();
  void OnQuestionClick();
  void OnLongTextClick();
  void OnCaptureClick();
  void OnSectionMore();
  void OnSectionLess();
  void OnListLengthChange();
  void OnBack() override;

  void Start() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("list", &UI_Gallery::list);
    f.field("sections", &UI_Gallery::sections);
    f.field("badgeColor", &UI_Gallery::badgeColor);
    f.field("messageAnchor", &UI_Gallery::messageAnchor);
    f.field("listLength", &UI_Gallery::listLength);
    f.method("OnCurtainClick", &UI_Gallery::OnCurtainClick);
    f.method("OnMessageClick", &UI_Gallery::OnMessageClick);
    f.method("OnToastClick", &UI_Gallery::OnToastClick);
    f.method("OnWaitClick", &UI_Gallery::OnWaitClick);
    f.method("OnRewardClick", &UI_Gallery::OnRewardClick);
    f.method("OnPopupClick", &UI_Gallery::OnPopupClick);
    f.method("OnQuestionClick", &UI_Gallery::OnQuestionClick);
    f.method("OnLongTextClick", &UI_Gallery::OnLongTextClick);
    f.method("OnCaptureClick", &UI_Gallery::OnCaptureClick);
    f.method("OnSectionMore", &UI_Gallery::OnSectionMore);
    f.method("OnSectionLess", &UI_Gallery::OnSectionLess);
    f.method("OnListLengthChange", &UI_Gallery::OnListLengthChange);
  }

 private:
  void FillRow(UIScrollViewHelperUILinker* row);
  int listCount_ = LONG_LIST;
};
