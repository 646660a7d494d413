"""Bidtally's driver for the tests that run the real program from outside: one session interface (session.py)
with a back-end for each place the program runs (x11.py: the Linux program in a private X server, seen through
AT-SPI; wine.py: the Windows program on a Wine desktop; browser.py: the web page in Chromium), the checks and
waits every test uses (checks.py), the program's identity and hands as the build gives them (build.py), the one
model of the score sheet's rule (model.py) and the unittest base class of a scenario (case.py).

The back-ends are imported on demand (each needs its own tools: pyatspi, selenium): import the module you use,
as `from bidtally_driver import x11`."""
