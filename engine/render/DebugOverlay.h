// The developer's immediate-mode overlay: once per frame, before the frame is
// drawn, every registered client's OnGUI runs and calls Label and Button; what
// they asked for is drawn over the whole game (below the full-screen overlay
// of adverts). Rectangles are in screen pixels from the top-left corner, y
// down. A button reports a press in the pass of the frame in which a touch
// (or the left mouse button) went down inside it.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/PassClients.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

struct GUIStyle {
  float fontSize = 14;
  Color textColor = Color::white();
};

class DebugGUIClient {
 public:
  // A client that goes takes itself off the overlay.
  virtual ~DebugGUIClient();
  virtual void OnGUI() = 0;
};

struct DebugGUIItem {
  enum class Kind { Label, Button } kind = Kind::Label;
  Rect rect;  // pixels from the top-left corner
  std::string text;
  GUIStyle style;
};

class DebugOverlay : public ScreenLayer {
 public:
  static constexpr int SCREEN_ORDER = INT_MAX - 1;
  static DebugOverlay& Get();

  // Adding a client twice keeps it once.
  void Add(DebugGUIClient* client);
  void Remove(DebugGUIClient* client);
  bool Contains(const DebugGUIClient* client) const { return clients_.Contains(client); }

  // The skin's shared styles; a client may change them (the font sizes) for
  // itself and the clients after it. They return to their defaults each pass.
  static GUIStyle& labelStyle() { return Get().label_; }
  static GUIStyle& buttonStyle() { return Get().button_; }
  // Inside OnGUI only; elsewhere they do nothing (and Button is false).
  static void Label(const Rect& rect, const std::string& text);
  static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
  static bool Button(const Rect& rect, const std::string& text);

  // Runs every client's OnGUI; the renderer's frame hook calls it.
  static void Pass();
  // What the last pass asked for, in order.
  const std::vector<DebugGUIItem>& items() const { return items_; }
  void Clear();

  int screenOrder() const override { return SCREEN_ORDER; }
  void DrawScreen(ScreenBatch& batch) override;

 private:
  DebugOverlay() = default;
  void ResetSkin();
  PassClients<DebugGUIClient> clients_;
  std::vector<DebugGUIItem> items_;
  GUIStyle label_, button_;
  bool inPass_ = false;
};

}  // namespace engine
