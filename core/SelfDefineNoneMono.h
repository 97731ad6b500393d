// An empty base for the game's own plain (non-component) classes.
#pragma once

class SelfDefineNoneMono {};
