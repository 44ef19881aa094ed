// The program's entry point: starts the application and opens the grid browser on the
// folder given on the command line, or on the bundled samples.

#include <cstdio>

int main(int argc, char** argv) {
    const char* folder = argc > 1 ? argv[1] : "samples";
    std::printf("Tarvex: the grid browser window is not built yet (would open %s)\n", folder);
    return 0;
}
