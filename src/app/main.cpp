/*
 * Passes the arguments after the program name to Main.
 */
#include "app/Game.h"

int main(int argc, char** argv) { return pr::app::Main({argv + 1, argv + argc}); }
