/*
 * Hands setupGame to the engine's runMain, whose result becomes the exit code.
 */
#include "platform/Runner.h"
#include "ui/Game.h"

int main(int argc, char** argv) { return engine::runMain(argc, argv, teko::setupGame); }
