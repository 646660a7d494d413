"""The end of every packaging check: each problem found on a line of its own, then how many there were."""


def report(what, failures):
    """Prints the failures of the check of WHAT and returns the check's exit status: 1 when there is any."""
    for failure in failures:
        print("FAIL:", failure)
    print(f"{what}: {len(failures)} problem(s)")
    return 1 if failures else 0
