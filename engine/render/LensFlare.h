// A lens flare: glowing discs drawn onto the picture along the line from the
// flare's object, as the main camera sees it, through the middle of the view.
// The object stands for the sun (the game keeps it ahead of the camera toward
// the light); nothing is drawn while it is behind the camera or off the view,
// and the glow fades out toward the view's edges.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class Texture2D;

class LensFlare : public Component, public ScreenLayer {
 public:
  // One disc: where it sits on the line (0 at the flare, 1 in the middle of
  // the view, 2 mirrored beyond it), its size as a share of the view's height
  // and its colour.
  struct Element {
    float position = 0;
    float size = 0.2f;
    Color color{1, 1, 1, 1};

    template <class F>
    static void Declare(F& f) {
      f.field("position", &Element::position).field("size", &Element::size).field("color", &Element::color);
    }
  };

  float brightness = 1;
  Color color{1, 0.95f, 0.85f, 1};
  std::vector<Element> elements{{0, 0.35f, {1, 0.95f, 0.8f, 0.55f}},
                                {0.6f, 0.06f, {1, 0.8f, 0.5f, 0.25f}},
                                {1, 0.1f, {0.6f, 0.8f, 1, 0.2f}},
                                {1.8f, 0.16f, {0.8f, 1, 0.7f, 0.15f}}};
  // The share of the view from its edge over which the glow fades.
  float edgeFade = 0.15f;
  int sortingOrder = -100;  // under the screens' own layers

  template <class F>
  static void Declare(F& f) {
    f.field("brightness", &LensFlare::brightness).field("color", &LensFlare::color);
    f.field("elements", &LensFlare::elements).field("edgeFade", &LensFlare::edgeFade);
    f.field("sortingOrder", &LensFlare::sortingOrder);
  }

  LensFlare();
  ~LensFlare() override;
  void OnEnable() override { ShowLayer(); }
  void OnDisable() override { HideLayer(); }
  int screenOrder() const override { return sortingOrder; }
  void DrawScreen(ScreenBatch& batch) override;
  // How strongly the flare shows this frame: 0 when hidden, up to 1.
  float Visibility() const;

 private:
  const Texture2D* Disc();
  std::unique_ptr<Texture2D> disc_;
};

}  // namespace engine
