#pragma once

// The application object's set-up and the program's run, above everything else.
namespace Application {

// Application title and version, the desktop id, the default font and the window icon.
void setUp();

// Sets up the application, runs the start-up sequence and the event loop; returns the exit code.
int run(int argc, char *argv[]);

} // namespace Application
