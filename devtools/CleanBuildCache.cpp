/*
 * Registers the CleanBuildCache component and defines nothing else in here.
 */
#include "devtools/CleanBuildCache.h"

REGISTER_COMPONENT(CleanBuildCache);
