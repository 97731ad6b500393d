/*
 * Creates the shared indicator on the first request and returns it from then on.
 */
#include "core/BusyIcon.h"

BusyIcon* BusyIcon::instance() {
  if (!_instance) _instance = NewInstance();
  return _instance.get();
}
