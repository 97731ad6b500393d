// A widget showing one sprite of an atlas, stretched over its rectangle
// (simple) or as a sliced frame whose borders keep their pixel size while the
// middle stretches. Its natural size is the sprite's size in pixels.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

enum class UISpriteType { Simple = 0, Sliced = 1 };

class UISprite : public UIWidget {
 public:
  const Ref<UIAtlas>& atlas() const { return atlas_; }
  void set_atlas(UIAtlas* a);
  const std::string& spriteName() const { return spriteName_; }
  void set_spriteName(const std::string& n);
  UISpriteType type() const { return type_; }
  void set_type(UISpriteType t);
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool f);
  // The atlas entry shown, or null when the atlas lacks the name.
  const UISpriteData* GetAtlasSprite() const;

  void MakePixelPerfect() override;
  const Texture2D* mainTexture() const override { return atlas_ ? atlas_->texture() : nullptr; }

  template <class F>
  static void Declare(F& f) {
    UIWidget::Declare(f);
    f.field("atlas", &UISprite::atlas_);
    f.field("spriteName", &UISprite::spriteName_);
    f.field("spriteType", &UISprite::type_);
    f.field("fillCenter", &UISprite::fillCenter_);
  }

 protected:
  void OnFill(std::vector<UIQuad>& quads) override;

 private:
  Ref<UIAtlas> atlas_;
  std::string spriteName_;
  UISpriteType type_ = UISpriteType::Simple;
  bool fillCenter_ = true;
};

}  // namespace engine
