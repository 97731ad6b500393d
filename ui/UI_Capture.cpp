/*
 * Takes the screenshot in a coroutine and keeps it in _texture2D until the screen closes. Start
 * schedules the capture, which also switches on the shadow and the buttons; OnSaveClick writes the
 * held picture and then leaves through OnBack, which drops it. Leaving or saving before the
 * capture just closes the screen.
 */
#include "ui/UI_Capture.h"

#include <cstdio>

#include "core/Localization.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "ui/CameraTool.h"
#include "ui/UI_Toast.h"

REGISTER_COMPONENT(UI_Capture);

void UI_Capture::Start() {
  _savePath.clear();
  if (UI_androidMenu) UI_androidMenu->SetActive(true);
  if (UI_shareButton) UI_shareButton->gameObject()->SetActive(false);
  StopAllCoroutines();
  StartCoroutine(CaptureRoutine());
}

engine::Routine UI_Capture::CaptureRoutine() {
  // Waiting for the end of the frame lets the frame finish drawing before its pixels are copied.
  co_await engine::EndOfFrame();
  engine::Rect view{0, 0, 1, 1};
  if (engine::Camera* main = engine::Camera::main()) view = main->rect;
  float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  // The camera's rect is in fractions of the screen: a width of 0.5 on 1280 pixels copies 640.
  // Without a main camera the whole screen is copied.
  _texture2D = CameraTool::Capture(nullptr, static_cast<int>(view.x * sw), static_cast<int>(view.y * sh),
                                   static_cast<int>(view.width * sw), static_cast<int>(view.height * sh), false);
  if (UI_picture) UI_picture->set_mainTexture(_texture2D);
  if (UI_shadow) UI_shadow->SetActive(true);
  if (UI_action) UI_action->SetActive(true);
}

void UI_Capture::OnBack() {
  if (_texture2D) {
    if (UI_picture) UI_picture->set_mainTexture(nullptr);
    _texture2D.reset();
  }
  Close();
}

std::string UI_Capture::Save(const engine::Texture2D& picture) {
  std::string folder = engine::Application::persistentDataPath() + "/screenshots";
  if (!engine::MakeDirectories(folder)) return {};
  engine::DateTime now = engine::DateTime::Now();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "Quindle_%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  // Two pictures in one second get a number rather than replace each other.
  std::string path = folder + "/" + stamp + ".png";
  // Numbering starts at 2, so a third picture in the same second ends in _3.
  for (int n = 2; engine::FileExists(path); ++n) path = folder + "/" + stamp + "_" + std::to_string(n) + ".png";
  if (!engine::WriteAllBytes(path, picture.EncodeToPNG())) return {};
  return path;
}

void UI_Capture::OnSaveClick() {
  if (_texture2D) {
    std::string path = Save(*_texture2D);
    if (path.empty()) {
      engine::Debug::LogError("UI_Capture: the picture could not be written into the screenshots folder");
      UI_Toast::Show(nullptr, "The picture could not be saved.");
    } else {
      _savePath = path;
      engine::Debug::Log("UI_Capture: picture saved to " + path);
      UI_Toast::Show(nullptr, Localization::Get("Picture saved to ") + path);
    }
  }
  // Reached after a failed save as well, so the click closes the screen either way.
  OnBack();
}
