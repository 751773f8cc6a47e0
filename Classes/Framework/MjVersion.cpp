// Library identity, readable with `strings libmjgame.so`.
extern "C" const char* MjGameVersion() { return "mjgame 0.1"; }
