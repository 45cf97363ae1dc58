#pragma once
// The screens of every folder in the build, registered with the main window's registry
// (PrincipalScreens) together with the look-ups other screens are handed; mirav calls it before
// its main window is made, and the tests call it to see what the program reaches.
void RegisterMiravScreens();
