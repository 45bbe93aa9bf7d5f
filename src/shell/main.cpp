/*
 * Hands the arguments to RunPlayer and returns its status as the exit code.
 */
#include "shell/app.h"

int main(int argc, char** argv) {
  return oxa::RunPlayer(argc, argv);
}
