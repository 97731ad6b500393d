// Base of the purchase screens that the top bar opens: a title over the list
// of the game data's offers of one kind, and a back button that closes the
// screen. The purchases themselves come with the shop.
#pragma once
#include <string>

#include "engine/ui/UILabel.h"
#include "ui/UI_BasicMonitor.h"

class UI_Purchase : public UI_BasicMonitor {
 public:
  engine::Ref<engine::UILabel> UI_title;
  engine::Ref<engine::UILabel> UI_list;

  void OnBack() override { Close(); }
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_title", &UI_Purchase::UI_title).field("UI_list", &UI_Purchase::UI_list);
  }

 protected:
  virtual std::string Title() const = 0;
  // One line per offer.
  virtual std::string Offers() const = 0;
};
