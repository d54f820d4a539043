// Tandrel Typing: a falling-words typing game.
#include "app/Program.h"

int main(int argc, char** argv) { return app::Main(argc, argv); }
