#pragma once

// The application object's set-up and the program's run, above everything else.
namespace Application {

// Application title and version, the desktop id, the default font and (but in the browser, where run() sets it
// once the splash is drawn) the window icon.
void setUp();

// The application's window icon.
void setWindowIcon();

// Sets up the application, runs the start-up sequence and the event loop; returns the exit code.
int run(int argc, char *argv[]);

} // namespace Application
