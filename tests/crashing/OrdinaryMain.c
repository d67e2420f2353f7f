/* A library whose main is an ordinary C program's, as a host may be pointed at by
   mistake. Called as a plug-in's entry, its argc is part of the host's callback address
   and its argv whatever a register held. It reads its first argument, as programs do:
   through a vector that is certainly bad (null) rather than the register's leftover, so
   that every run and target faults alike. */
#include <stdlib.h>

#ifdef _WIN32
#define EXPORTED __declspec(dllexport)
#else
#define EXPORTED __attribute__((visibility("default")))
#endif

static char** volatile leftoverVector;

EXPORTED int main(int argc, char** argv)
{
    (void)argv;
    return argc + atoi(leftoverVector[1]);
}
