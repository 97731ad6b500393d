// Marks a literal as a key of the translation table that is looked up later
// (held in a list first), so the table's completeness test finds it too.
#pragma once

constexpr const char* TextKey(const char* key) { return key; }
