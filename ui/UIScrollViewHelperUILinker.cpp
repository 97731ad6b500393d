/*
 * Registers the recycling list's row class as an engine component.
 */
#include "ui/UIScrollViewHelperUILinker.h"

REGISTER_COMPONENT(UIScrollViewHelperUILinker);
