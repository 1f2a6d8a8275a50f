"""Runs the browser tests in two browsers side by side, then those that time
the page's frames alone: the tests mostly wait on the page's own 60 ms
frames, so two of them share a pair of cores well, while a frame timed on a
busy machine would read late. Prints each run's output and one total.

Usage: run_tests.py MODULE... -- MODULE...   (the two sides' test modules)"""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest


def flatten(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from flatten(item)
        else:
            yield item


def is_timed(case):
    return getattr(getattr(case, case._testMethodName, None), "timed", False)


def split(modules):
    """The ids of the modules' tests: (untimed, timed)."""
    cases = list(flatten(unittest.defaultTestLoader.loadTestsFromNames(modules)))
    return [c.id() for c in cases if not is_timed(c)], [c.id() for c in cases if is_timed(c)]


def start(ids, out):
    return subprocess.Popen([sys.executable, "-m", "unittest", "-v"] + ids, stdout=out, stderr=subprocess.STDOUT)


def tally(text):
    """(tests run, failures and errors) from a unittest run's last lines."""
    ran = re.findall(r"^Ran (\d+) tests? in ", text, re.M)
    bad = sum(int(n) for line in re.findall(r"^FAILED \((.*)\)$", text, re.M)
              for n in re.findall(r"(?:failures|errors|unexpected successes)=(\d+)", line))
    return (int(ran[-1]) if ran else 0), bad


def main():
    args = sys.argv[1:]
    if "--" not in args:
        sys.exit(__doc__)
    cut = args.index("--")
    sides = [split(args[:cut]), split(args[cut + 1:])]
    began = time.time()
    outputs = []
    with tempfile.TemporaryDirectory(prefix="talvor-web-tests-") as tmp:
        logs = [open(os.path.join(tmp, "side%d.log" % k), "w+") for k in range(2)]
        runs = [start(ids, log) for (ids, _), log in zip(sides, logs) if ids]
        status = [run.wait() for run in runs]
        timed = [i for _, ids in sides for i in ids]
        if timed:
            logs.append(open(os.path.join(tmp, "timed.log"), "w+"))
            status.append(start(timed, logs[-1]).wait())
        for log in logs:
            log.seek(0)
            outputs.append(log.read())
            log.close()
    ran = bad = 0
    for text in outputs:
        n, b = tally(text)
        ran, bad = ran + n, bad + b
        # each run's own total gives way to the one below
        print(re.sub(r"^-{10,}\nRan \d+ tests? in .*\n\n(OK|FAILED).*\n?", "", text, flags=re.M), end="")
    print("-" * 70)
    print("Ran %d tests in %.3fs\n" % (ran, time.time() - began))
    if bad:
        print("FAILED (failures=%d)" % bad)
    elif any(status):
        print("FAILED (errors=1)")  # a run that ended before its tests' results
    else:
        print("OK")
    sys.exit(1 if bad or any(status) else 0)


if __name__ == "__main__":
    main()
