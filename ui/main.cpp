#include "ui/Game.h"
#include "platform/Runner.h"

int main(int argc, char** argv) { return engine::runMain(argc, argv, teko::setupGame); }
