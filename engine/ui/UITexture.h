// A widget showing a whole picture made at run time (a captured screen, a
// render texture), or part of it through a rectangle of texture coordinates.
// Its natural size is the picture's size in pixels.
#pragma once
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
 public:
  const std::shared_ptr<Texture2D>& mainTexture2D() const { return texture_; }
  void set_mainTexture(std::shared_ptr<Texture2D> t);
  void set_renderTexture(std::shared_ptr<RenderTexture> t);
  const Rect& uvRect() const { return uvRect_; }
  void set_uvRect(const Rect& r);

  void MakePixelPerfect() override;
  const Texture2D* mainTexture() const override { return texture_.get(); }
  const RenderTexture* mainRenderTexture() const override { return renderTexture_.get(); }

  template <class F>
  static void Declare(F& f) {
    UIWidget::Declare(f);
    f.field("uvRect", &UITexture::uvRect_);
  }

 protected:
  void OnFill(std::vector<UIQuad>& quads) override;

 private:
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<RenderTexture> renderTexture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
