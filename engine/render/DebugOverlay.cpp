/*
 * Records what registered clients ask for during a pass and later draws that record as quads and
 * text. Pass empties the list, restores the default styles and runs each client, whose Label and
 * Button calls append items. DrawScreen only reads the list, so it shows what the latest pass left
 * there. The static calls all work on the single instance, and its inPass_ flag decides whether
 * they record anything.
 */
#include "engine/render/DebugOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/ScreenText.h"

namespace engine {

namespace {
const bool g_resetInstalled = (AddResetHook([] { DebugOverlay::Get().Clear(); }), true);
}  // namespace

DebugGUIClient::~DebugGUIClient() { DebugOverlay::Get().Remove(this); }

DebugOverlay& DebugOverlay::Get() {
  // Never destroyed: clients held in statics may go after everything else.
  static DebugOverlay* overlay = new DebugOverlay();
  return *overlay;
}

void DebugOverlay::Add(DebugGUIClient* client) {
  if (clients_.Add(client)) ShowLayer();
}

void DebugOverlay::Remove(DebugGUIClient* client) {
  // The items must go with the last client: Pass returns early when there are no clients and would
  // never clear them.
  if (clients_.Remove(client) && clients_.empty()) {
    items_.clear();
    HideLayer();
  }
}

void DebugOverlay::Clear() {
  clients_.Clear();
  items_.clear();
  inPass_ = false;
  ResetSkin();
  HideLayer();
}

void DebugOverlay::ResetSkin() {
  label_ = GUIStyle{};
  button_ = GUIStyle{};
}

void DebugOverlay::Label(const Rect& rect, const std::string& text) { Label(rect, text, Get().label_); }

void DebugOverlay::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
  DebugOverlay& o = Get();
  if (!o.inPass_) return;
  o.items_.push_back({DebugGUIItem::Kind::Label, rect, text, style});
}

bool DebugOverlay::Button(const Rect& rect, const std::string& text) {
  DebugOverlay& o = Get();
  if (!o.inPass_) return false;
  o.items_.push_back({DebugGUIItem::Kind::Button, rect, text, o.button_});
  const float height = static_cast<float>(Screen::height());
  for (const Touch& t : Input::touches()) {
    if (t.phase != TouchPhase::Began) continue;
    // Touches count y from the bottom. On a 600-pixel-high screen a touch at y 540 becomes 60 from
    // the top.
    Vector2 fromTop{t.position.x, height - t.position.y};
    if (rect.Contains(fromTop)) return true;
  }
  return false;
}

void DebugOverlay::Pass() {
  DebugOverlay& o = Get();
  if (o.clients_.empty()) return;
  o.items_.clear();
  o.ResetSkin();
  o.inPass_ = true;
  o.clients_.Run([](DebugGUIClient& client) { client.OnGUI(); });
  o.inPass_ = false;
}

void DebugOverlay::DrawScreen(ScreenBatch& batch) {
  const float height = static_cast<float>(Screen::height());
  Font* font = Font::Default();
  const float ascent = font ? font->baselineShare() : 0.8f;
  for (const DebugGUIItem& item : items_) {
    const Rect& r = item.rect;
    const float size = item.style.fontSize;
    if (item.kind == DebugGUIItem::Kind::Button) {
      batch.SetTexture(static_cast<const Texture2D*>(nullptr));
      batch.AddRect(r.x, height - r.y - r.height, r.x + r.width, height - r.y, 0, 0, 1, 1, Color(0.15f, 0.15f, 0.15f, 0.85f));
      // Puts the middle of the text line on the button's middle. With ascent 0.8 and size 20 the
      // baseline lies 6 pixels below the centre.
      float baseline = height - r.y - r.height * 0.5f - size * (ascent - 0.5f);
      ScreenText::Draw(batch, item.text, {r.x + r.width * 0.5f, baseline}, size, item.style.textColor, TextAnchor::Center);
      continue;
    }
    // A label's lines run down from the rectangle's top edge.
    size_t start = 0;
    // The test is <= so that empty text still makes one pass and a trailing newline yields a last,
    // empty line; start then passes the size and ends the loop.
    for (int line = 0; start <= item.text.size(); ++line) {
      size_t end = item.text.find('\n', start);
      if (end == std::string::npos) end = item.text.size();
      float baseline = height - r.y - size * line - size * ascent;
      ScreenText::Draw(batch, item.text.substr(start, end - start), {r.x, baseline}, size, item.style.textColor);
      start = end + 1;
    }
  }
}

}  // namespace engine
