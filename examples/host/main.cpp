/*
 * Program entry that only forwards its arguments and exit status to runHostProgram.
 */
#include "HostProgram.hpp"

int main(int argc, char** argv) { return runHostProgram(argc, argv); }
