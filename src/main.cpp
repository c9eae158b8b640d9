#include "shell/ui/procesos.h"

int main(int argc, char* argv[])
{
    return kalmeo::shell::runProgram(argc, argv);
}
