/*
 * Draws a flare as additive quads that share one generated texture. DrawScreen first asks
 * Visibility for a strength from 0 to 1, stops at 0, and otherwise multiplies it into the alpha of
 * each element. The texture is made at the first draw that shows and is kept for later ones.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(LensFlare);

LensFlare::LensFlare() = default;
LensFlare::~LensFlare() = default;

const Texture2D* LensFlare::Disc() {
  // A soft round spot, white, bright in the middle and clear at the rim.
  if (!disc_) {
    const int n = 64;
    auto t = std::make_unique<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Without the clamp, the corners, where the distance passes 1, would brighten again once
        // (1 - r) is squared.
        float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
        float a = (1 - r) * (1 - r);
        t->SetPixel(x, y, {1, 1, 1, a});
      }
    t->Apply();
    disc_ = std::move(t);
  }
  return disc_.get();
}

float LensFlare::Visibility() const {
  Camera* camera = Camera::main();
  if (!camera || brightness <= 0) return 0;
  if (const FlareLayer* layer = camera->gameObject()->GetComponent<FlareLayer>(); layer && !layer->enabled()) return 0;
  Vector3 v = camera->WorldToViewportPoint(transform()->position());
  if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return 0;
  float edge = std::min(std::min(v.x, 1 - v.x), std::min(v.y, 1 - v.y));
  // With edgeFade 0.15, a flare at v.x = 0.97 has edge 0.03 and so fade 0.2. An edgeFade of 0
  // means no fading and must not reach the division.
  float fade = edgeFade > 0 ? std::min(edge / edgeFade, 1.0f) : 1.0f;
  return fade * std::min(brightness, 1.0f);
}

void LensFlare::DrawScreen(ScreenBatch& batch) {
  float seen = Visibility();
  if (seen <= 0) return;
  // Not null here: Visibility returns 0 without a main camera.
  Camera* camera = Camera::main();
  Rect view = camera->pixelRect();
  Vector3 p = camera->WorldToScreenPoint(transform()->position());
  float cx = view.x + view.width * 0.5f, cy = view.y + view.height * 0.5f;
  batch.SetTexture(Disc());
  batch.SetClip(nullptr);
  batch.SetAdditive(true);
  for (const Element& e : elements) {
    float x = p.x + (cx - p.x) * e.position, y = p.y + (cy - p.y) * e.position;
    // Half the disc's side: size 0.2 in a view 720 high gives 72, a disc 144 across.
    float h = e.size * view.height * 0.5f;
    Color c{e.color.r * color.r, e.color.g * color.g, e.color.b * color.b, e.color.a * color.a * seen};
    batch.AddRect(x - h, y - h, x + h, y + h, 0, 0, 1, 1, c);
  }
  batch.SetAdditive(false);
}

}  // namespace engine
