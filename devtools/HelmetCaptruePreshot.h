// The editor's picture capture of helmets for the shop: only its authored
// settings remain.
#pragma once
#include "devtools/CapturePreshot.h"

class HelmetCaptruePreshot : public CapturePreshot<HelmetCaptruePreshot> {};
