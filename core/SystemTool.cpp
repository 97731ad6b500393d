/*
 * Draws the id on the first read and returns the stored string afterwards.
 */
#include "core/SystemTool.h"

#include "engine/math/Random.h"

const std::string& SystemTool::deviceUniqueID() {
  if (_deviceUniqueID.empty()) {
    static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string id(40, '0');
    // The characters sit at 0 to 61; index 62 is the terminator.
    for (char& c : id) c = kAlphabet[engine::Random::Range(0, 62)];
    _deviceUniqueID = id;
  }
  return _deviceUniqueID;
}
