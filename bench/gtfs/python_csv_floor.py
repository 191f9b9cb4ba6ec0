#!/usr/bin/env python3
"""The GTFS import beside Python's csv module merely reading the same feeds.

Runs build/bin/gtfs_import_bench with its synthetic feeds kept in a
temporary folder (MIRUNE_GTFS_BENCH_FEED), then reads every *.txt of each of
those feeds, and of the shared donanbus feed when present, with csv.reader,
and prints the medians of CPU time side by side: the import, libcsv
splitting every file (the benchmark's floor) and Python reading every file.
The two sides take turns, round by round, and each round's ratio is printed.

    bench/gtfs/python_csv_floor.py [--bench build/bin/gtfs_import_bench] [--runs 5] [--rounds 5]
"""

import argparse
import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]


def python_read(folder):
    """CPU seconds for csv.reader over every *.txt of folder."""
    start = time.process_time()
    for path in sorted(Path(folder).glob("*.txt")):
        with open(path, newline="", encoding="utf-8") as file:
            for _ in csv.reader(file):
                pass
    return time.process_time() - start


def python_median_ms(folder, runs):
    return statistics.median(python_read(folder) for _ in range(runs)) * 1000


def bench_medians_ms(bench, feeds, runs, shared):
    """Median CPU time in ms of every benchmark, by name."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        env = dict(os.environ, MIRUNE_GTFS_BENCH_FEED=str(feeds))
        if shared:
            env["MIRUNE_SHARED_GTFS"] = str(shared)
        subprocess.run([str(bench), f"--benchmark_repetitions={runs}", "--benchmark_report_aggregates_only=true",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       env=env, check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(out.name, encoding="utf-8"))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return {b["run_name"]: b["cpu_time"] * scale[b["time_unit"]]
            for b in report["benchmarks"] if b.get("aggregate_name") == "median" and not b.get("error_occurred")}


def rounds_of(args, feeds, shared, rows):
    """Per round: the benchmark, then Python over the same feeds, so that a
    change in the machine's load moves both sides of a round's ratio."""
    results = {name: [] for name, *_ in rows}
    for _ in range(args.rounds):
        medians = bench_medians_ms(args.bench, feeds, args.runs, shared)
        for name, folder, ours, floor in rows:
            imported = medians.get(ours)
            if imported is not None:
                results[name].append((imported, medians.get(floor, float("nan")), python_median_ms(folder, args.runs)))
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default=SOURCE / "build/bin/gtfs_import_bench", type=Path)
    parser.add_argument("--runs", default=5, type=int, help="repetitions of each side within a round")
    parser.add_argument("--rounds", default=5, type=int)
    parser.add_argument("--shared-gtfs", default=os.environ.get("MIRUNE_SHARED_GTFS", SOURCE.parent / "shared/gtfs"),
                        type=Path)
    args = parser.parse_args()
    shared = args.shared_gtfs if (args.shared_gtfs / "donanbus/fare_rules.txt").is_file() else None
    with tempfile.TemporaryDirectory() as feeds:
        rows = [(f"synthetic {s}x", Path(feeds) / str(s), f"BM_ImportSyntheticRoute/{s}", f"BM_ReadSyntheticFloor/{s}")
                for s in (1, 2, 4)]
        if shared:
            rows.insert(0, ("donanbus", shared / "donanbus", "BM_ImportLongestDonanbusTrip", "BM_ReadDonanbusFloor"))
        results = rounds_of(args, Path(feeds), shared, rows)
    print(f"CPU time (ms), medians of {args.runs} runs in each of {args.rounds} rounds; "
          "python/import per round, lowest first")
    print(f"{'feed':<14} {'import':>8} {'libcsv':>8} {'python':>8}  python/import")
    for name, *_ in rows:
        found = results[name]
        if not found:
            print(f"{name:<14} {'-':>8}", file=sys.stderr)
            continue
        imported, floor, python = (statistics.median(r[i] for r in found) for i in range(3))
        ratios = sorted(r[2] / r[0] for r in found)
        print(f"{name:<14} {imported:8.2f} {floor:8.2f} {python:8.2f}  " + " ".join(f"{x:.1f}x" for x in ratios))


if __name__ == "__main__":
    main()
