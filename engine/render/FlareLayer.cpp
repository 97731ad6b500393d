#include "engine/render/FlareLayer.h"

namespace engine {
REGISTER_COMPONENT(FlareLayer);
}  // namespace engine
