/*
 * Registers the component; it adds no behaviour of its own.
 */
#include "devtools/BillboardCapture.h"

REGISTER_COMPONENT(BillboardCapture);
