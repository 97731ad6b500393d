/*
 * Registers the component; its settings are plain fields declared in the header.
 */
#include "riding/BipExportManager.h"

REGISTER_COMPONENT(BipExportManager);
