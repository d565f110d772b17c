#!/usr/bin/env python3
"""Runs every GoogleTest binary of a build folder whole, one process per binary, several at once,
and the build's other tests through CTest. Binaries, working folders and environments are those
CTest knows. A failed binary's output (its last 200 lines) is printed after the summary, and the
tests it names as failed run once more, each on its own through CTest, to tell whether the failure
comes back or leans on the tests run before it. Any failure fails the run; with
--allow-intermittent, one that does not come back is only named as intermittent.

With --shuffled, each binary runs its tests in a shuffled order, one seed for the whole run (printed;
GX_SHUFFLE_SEED=SEED gives the same orders again). A test that passes alone can still lean on what an
earlier test left behind, so a failed binary runs once more whole, in the same order.

With -L LABEL, only the tests CTest labels so run: each binary with exactly those of its tests.

usage: run_test_binaries.py BUILD_DIR [-j N] [--shuffled] [--allow-intermittent] [-L LABEL] [--gtest_ARGUMENT ...]
"""

import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import time

# A whole binary runs many tests; each of them has 300 s.
BINARY_TIMEOUT_SECONDS = 1800
LAST_LINES = 200
FAILED_LINE = re.compile(r"^\[  FAILED  \] (\S+?)(?:,| \(|$)")
PASSED_LINE = re.compile(r"^\[       OK \] (\S+) \(")
SUMMARY_LINE = re.compile(r"^\[  (PASSED|FAILED)  \] (\d+) tests?[.,]")


class Options:
    def __init__(self, arguments):
        if not arguments:
            sys.exit(__doc__.strip().splitlines()[-1])
        self.build_dir, self.jobs, self.gtest_arguments = arguments[0], os.cpu_count() or 1, []
        self.shuffled, self.allow_intermittent, self.label = False, False, None
        rest = iter(arguments[1:])
        for argument in rest:
            if argument == "--shuffled":
                self.shuffled = True
            elif argument == "--allow-intermittent":
                self.allow_intermittent = True
            elif argument == "-L":
                self.label = next(rest)
            elif argument == "-j":
                self.jobs = int(next(rest))
            elif argument.startswith("-j"):
                self.jobs = int(argument[2:])
            elif argument.startswith("--gtest_"):
                self.gtest_arguments.append(argument)
            else:
                sys.exit(f"run_test_binaries: unknown argument {argument}")
        self.jobs = max(self.jobs, 1)


def known_tests(build_dir, label):
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    binaries, others = {}, []
    for test in json.loads(listing)["tests"]:
        command = test.get("command", [])
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if label is not None and label not in properties.get("LABELS", []):
            continue
        filters = [argument[len("--gtest_filter="):] for argument in command[1:]
                   if argument.startswith("--gtest_filter=")]
        if not filters:
            others.append(test["name"])
            continue
        binary = binaries.setdefault(command[0], {
            "cwd": properties.get("WORKING_DIRECTORY", build_dir),
            "environment": dict(entry.split("=", 1) for entry in properties.get("ENVIRONMENT", [])),
            "tests": [],
        })
        # The test's own name: CTest's may carry a parameter's description after it.
        binary["tests"].append(filters[0])
    return binaries, others


def run_binary(path, binary, gtest_arguments, log_dir):
    log_path = os.path.join(log_dir, os.path.basename(path) + ".log")
    environment = dict(os.environ, **binary["environment"])
    started = time.monotonic()
    with open(log_path, "w") as log:
        try:
            status = subprocess.run([path, *binary["arguments"], *gtest_arguments], cwd=binary["cwd"],
                                    env=environment, stdout=log,
                                    stderr=subprocess.STDOUT, timeout=BINARY_TIMEOUT_SECONDS).returncode
        except subprocess.TimeoutExpired:
            log.write(f"\nrun_test_binaries: stopped after {BINARY_TIMEOUT_SECONDS} s\n")
            status = "timeout"
    return path, status, time.monotonic() - started, log_path


def failed_tests(binary, log_path):
    """The tests a failed binary names as failed; all it did not finish when it names none (a crash)."""
    with open(log_path, errors="replace") as log:
        lines = log.read().splitlines()
    named = {match.group(1) for line in lines if (match := FAILED_LINE.match(line))}
    named &= set(binary["tests"])
    if named:
        return sorted(named), lines
    passed = {match.group(1) for line in lines if (match := PASSED_LINE.match(line))}
    return [test for test in binary["tests"] if test not in passed], lines


def counted(log_paths):
    """The tests the binaries' summaries count as passed and as failed."""
    counts = {"PASSED": 0, "FAILED": 0}
    for log_path in log_paths:
        with open(log_path, errors="replace") as log:
            for line in log:
                if match := SUMMARY_LINE.match(line):
                    counts[match.group(1)] += int(match.group(2))
    return counts["PASSED"], counts["FAILED"]


def ctest(build_dir, names, jobs):
    if not names:
        return True
    # CTest names a parameterised test by the test's name, then "  # GetParam() = ..." at times.
    pattern = "^(" + "|".join(re.escape(name) for name in names) + ")(  #.*)?$"
    return subprocess.run(["ctest", "--test-dir", build_dir, "--output-on-failure", "-j", str(jobs),
                           "-R", pattern]).returncode == 0


def run_binaries(build_dir, binaries, paths, gtest_arguments, jobs, log_dir):
    """Runs the binaries whole, printing each as it ends; returns the failed ones and every log."""
    failures, log_paths = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = [pool.submit(run_binary, path, binaries[path], gtest_arguments, log_dir) for path in paths]
        for run in concurrent.futures.as_completed(runs):
            path, status, seconds, log_path = run.result()
            log_paths.append(log_path)
            name = os.path.relpath(path, build_dir)
            print(f"{'passed' if status == 0 else 'FAILED'} {name} ({len(binaries[path]['tests'])} tests, "
                  f"{seconds:.1f} s)", flush=True)
            if status != 0:
                failures.append((path, log_path))
    return failures, log_paths


def print_output(build_dir, path, lines):
    print(f"==== output of the failed test binary {os.path.relpath(path, build_dir)}")
    print("\n".join(lines[-LAST_LINES:]))


def forgiven(options, names):
    """The run's verdict on failures that did not come back: forgiven only when asked."""
    if options.allow_intermittent:
        print("==== intermittent, or dependent on the tests run before them (forgiven by --allow-intermittent):")
        print("\n".join(names))
        return True
    print("==== these failed and passed when run again; the run fails all the same (a local run may forgive "
          "them with --allow-intermittent):")
    print("\n".join(names))
    return False


def main():
    options = Options(sys.argv[1:])
    build_dir, jobs, gtest_arguments = options.build_dir, options.jobs, options.gtest_arguments
    shuffled = options.shuffled
    if shuffled:
        seed = os.environ.get("GX_SHUFFLE_SEED") or str(random.randint(1, 99999))
        gtest_arguments += ["--gtest_shuffle", f"--gtest_random_seed={seed}"]
    binaries, others = known_tests(build_dir, options.label)
    for binary in binaries.values():
        # A label may pick some of a binary's tests: the binary runs exactly those.
        binary["arguments"] = ["--gtest_filter=" + ":".join(binary["tests"])] if options.label else []
    if not binaries and not others:
        print(f"run_test_binaries: no test in {build_dir}" + (f" labelled {options.label}" if options.label else ""))
        return 1
    log_dir = os.path.join(build_dir, "Testing", "whole-binaries")
    os.makedirs(log_dir, exist_ok=True)
    # The binaries with the most tests first, so the longest runs do not start last.
    order = sorted(binaries, key=lambda path: -len(binaries[path]["tests"]))
    print(f"run_test_binaries: {len(order)} test binaries whole, {jobs} at once"
          + (f", with {' '.join(gtest_arguments)}" if gtest_arguments else ""), flush=True)
    if shuffled:
        print(f"run_test_binaries: GX_SHUFFLE_SEED={seed} gives the same orders again", flush=True)
    started = time.monotonic()
    failures, log_paths = run_binaries(build_dir, binaries, order, gtest_arguments, jobs, log_dir)
    passed, failed = counted(log_paths)
    print(f"run_test_binaries: binaries done in {time.monotonic() - started:.0f} s", flush=True)
    print(f"tests: {passed} passed, {failed} failed", flush=True)

    others_passed = ctest(build_dir, others, jobs)
    if not failures:
        return 0 if others_passed else 1

    if shuffled:
        for path, log_path in failures:
            print_output(build_dir, path, failed_tests(binaries[path], log_path)[1])
        print("==== running the failed binaries once more whole, in the same order")
        again_dir = os.path.join(log_dir, "again")
        os.makedirs(again_dir, exist_ok=True)
        again, _ = run_binaries(build_dir, binaries, [path for path, _ in failures], gtest_arguments, jobs,
                                again_dir)
        if again:
            print(f"==== failed again in the same order (GX_SHUFFLE_SEED={seed}): "
                  + " ".join(os.path.relpath(path, build_dir) for path, _ in again))
            return 1
        passed_again = [os.path.relpath(path, build_dir) for path, _ in failures]
        return 0 if forgiven(options, passed_again) and others_passed else 1

    again = []
    for path, log_path in failures:
        names, lines = failed_tests(binaries[path], log_path)
        print_output(build_dir, path, lines)
        again += names
    if not again:
        print("==== the failed binaries name no test to run again")
        return 1
    print("==== running the failed tests once more, each on its own")
    if ctest(build_dir, again, jobs):
        return 0 if forgiven(options, again) and others_passed else 1
    return 1


if __name__ == "__main__":
    sys.exit(main())
