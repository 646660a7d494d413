#pragma once

class QString;

// The program's entry: the splash screen, the main window built behind it, and the flags they share.
namespace Module1 {

// True once the splash screen has been clicked (read by the start-up wait).
extern bool blnSplashClicked;
// True once the About dialog has opened the splash screen; it then invites "to continue" and closes on a click.
extern bool blnSplashFromAbout;

// Starts the application: splash, main window, event loop. Returns the exit code.
int main(int argc, char *argv[]);

// Application title and version set on the application object, the window icon, the default font.
void setUpApplication();

// "Version " + major + "." + minor, from the project's version.
QString versionText();

} // namespace Module1
