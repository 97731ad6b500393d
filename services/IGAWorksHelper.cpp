#include "services/IGAWorksHelper.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(IGAWorksHelper);

IGAWorksHelper* IGAWorksHelper::instance() { return InstanceOf(_instance, nullptr, true); }
