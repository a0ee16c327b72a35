#pragma once
// The host program's whole body, callable from any main(): the program links it directly with the kit, or
// through a library of its own that links the kit privately, as an app's feature module does.
int runHostProgram(int argc, char** argv);
