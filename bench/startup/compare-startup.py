#!/usr/bin/env python3
"""Times Qt programs from their start to their first frame under Xvfb.

    bench/startup/compare-startup.py [--runs N] [--plugins DIR] PROGRAM...

The programs run in turn, N times each (alternating, so a busy moment of the
machine falls on all of them alike), each in an empty working folder. The
firstframe plugin (built from FirstFrame.cpp into build/bench/startup/plugins)
reports when a program's first window has been painted and quits it. Prints,
for every program, the median and the fastest time to the first frame, the
median processor time until then, the median time to the end of the process,
and the ratios of its medians to the first program's.
Needs Xvfb (apt-get install xvfb); it is a measuring tool, not a test.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    for number in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        server = subprocess.Popen(
            ["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            time.sleep(0.05)
        server.kill()
    sys.exit("compare-startup: no Xvfb display could be started")


def run_once(program, env, folder):
    started = time.monotonic_ns()
    done = subprocess.run([program], env=env, cwd=folder, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, timeout=60)
    ended = time.monotonic_ns()
    for line in done.stderr.splitlines():
        if line.startswith("first-frame "):
            _, frame, processor = line.split()
            return (int(frame) - started) / 1e6, int(processor) / 1e6, (ended - started) / 1e6
    sys.exit(f"compare-startup: {program} showed no frame (exit status {done.returncode})")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_plugins = os.path.join(here, "..", "..", "build", "bench", "startup", "plugins")
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--plugins", default=default_plugins)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               QT_PLUGIN_PATH=os.path.abspath(args.plugins), QT_QPA_GENERIC_PLUGINS="firstframe")
    frames = {program: [] for program in args.programs}
    processors = {program: [] for program in args.programs}
    ends = {program: [] for program in args.programs}
    try:
        print("load before:", os.getloadavg())
        for program in args.programs:  # one unmeasured run each: libraries and fonts into the cache
            with tempfile.TemporaryDirectory() as folder:
                run_once(program, env, folder)
        for _ in range(args.runs):
            for program in args.programs:
                with tempfile.TemporaryDirectory() as folder:
                    frame, processor, end = run_once(program, env, folder)
                frames[program].append(frame)
                processors[program].append(processor)
                ends[program].append(end)
        print("load after: ", os.getloadavg())
    finally:
        server.kill()

    reference = statistics.median(frames[args.programs[0]])
    reference_processor = statistics.median(processors[args.programs[0]])
    for program in args.programs:
        frame = statistics.median(frames[program])
        processor = statistics.median(processors[program])
        print(f"{frame:7.1f} ms to first frame (fastest {min(frames[program]):6.1f}, "
              f"ratio {frame / reference:4.2f}), processor {processor:6.1f} ms "
              f"(ratio {processor / reference_processor:4.2f}), "
              f"{statistics.median(ends[program]):7.1f} ms to exit, {args.runs} runs: {program}")


if __name__ == "__main__":
    main()
