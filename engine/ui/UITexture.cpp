/*
 * Draws one quad over the widget's rectangle from either a texture or a render texture, using the
 * part that uvRect_ selects. Each picture setter clears the other source, so at most one is held.
 */
#include "engine/ui/UITexture.h"

namespace engine {

REGISTER_COMPONENT(UITexture);

void UITexture::set_mainTexture(std::shared_ptr<Texture2D> t) {
  texture_ = std::move(t);
  renderTexture_.reset();
  MarkAsChanged();
}

void UITexture::set_renderTexture(std::shared_ptr<RenderTexture> t) {
  renderTexture_ = std::move(t);
  texture_.reset();
  MarkAsChanged();
}

void UITexture::set_uvRect(const Rect& r) {
  uvRect_ = r;
  MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
  if (texture_)
    SetDimensions(texture_->width(), texture_->height());
  else if (renderTexture_)
    SetDimensions(renderTexture_->width(), renderTexture_->height());
}

void UITexture::OnFill(std::vector<UIQuad>& quads) {
  // Without a picture or a positive size nothing is drawn.
  if ((!texture_ && !renderTexture_) || width_ <= 0 || height_ <= 0) return;
  Vector4 d = drawingDimensions();
  quads.push_back({d.x, d.y, d.z, d.w, uvRect_.x, uvRect_.y, uvRect_.xMax(), uvRect_.yMax(), Color::white()});
}

}  // namespace engine
