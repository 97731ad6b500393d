// The editor's picture capture of suits for the shop: only its authored
// settings remain.
#pragma once
#include "devtools/CapturePreshot.h"

class SuitCaptruePreshot : public CapturePreshot<SuitCaptruePreshot> {};
