// The screenshot screen: at the end of the frame it opens in, it copies the
// main camera's part of the rendered screen into a picture and shows it over
// a shadow with its buttons. Save writes the picture as a PNG into the data
// folder's "screenshots" folder (named by date and time), says where, and
// closes; there is nothing to share with on a desktop, so share is hidden.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "ui/UI_BasicMonitor.h"

class UI_Capture : public UI_BasicMonitor {
 public:
  static inline const std::string FILENAME = "";
  // Where the last picture was saved; empty until one is.
  static inline std::string _savePath;

  engine::Ref<engine::GameObject> UI_shadow;
  engine::Ref<engine::GameObject> UI_action;
  engine::Ref<engine::UITexture> UI_picture;
  engine::Ref<engine::GameObject> UI_androidMenu;
  engine::Ref<engine::GameObject> UI_iOSMenu;
  engine::Ref<engine::UIButton> UI_shareButton;

  const std::shared_ptr<engine::Texture2D>& picture() const { return _texture2D; }
  // Writes a picture into the data folder's screenshots folder; the file's
  // path, or empty when it cannot be written.
  static std::string Save(const engine::Texture2D& picture);

  void OnBack() override;
  void OnSaveClick();
  void OnShareClick() {}

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_shadow", &UI_Capture::UI_shadow);
    f.field("UI_action", &UI_Capture::UI_action);
    f.field("UI_picture", &UI_Capture::UI_picture);
    f.field("UI_androidMenu", &UI_Capture::UI_androidMenu);
    f.field("UI_iOSMenu", &UI_Capture::UI_iOSMenu);
    f.field("UI_shareButton", &UI_Capture::UI_shareButton);
    f.method("OnSaveClick", &UI_Capture::OnSaveClick);
    f.method("OnShareClick", &UI_Capture::OnShareClick);
  }

 private:
  engine::Routine CaptureRoutine();
  std::shared_ptr<engine::Texture2D> _texture2D;
};
