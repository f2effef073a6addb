#!/usr/bin/env python3
"""Where a test step's time went, printed at the end of scripts/run-tests.sh.

Reads CTest's JUnit report (each entry's wall time) and the files that the test processes wrote
into the times folder (tests/support/test_times.h): entries.tsv, one line per test process (its
wall time, its own CPU time and its children's), and sessions.tsv, one line per program session
(its steps' wall times, the CPU time of its test process and of its program and X server).

Usage: test-times.py JUNIT_XML TIMES_FOLDER
       test-times.py --costs GROUP TIMES_FOLDER   (the cases' costs of the executable test_GROUP,
                                                   for the file named by CASE_COSTS in its folder)
"""
import collections
import os
import sys
import xml.etree.ElementTree as ET


def read_tsv(path, fields):
    rows = []
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != len(fields):
                continue
            row = {}
            for name, value in zip(fields, parts):
                if name in ("entry", "case", "clock"):
                    row[name] = value
                else:
                    try:
                        row[name] = float(value)
                    except ValueError:
                        row[name] = 0.0
            rows.append(row)
    return rows


def seconds(value):
    return f"{value:,.0f} s" if value >= 10 else f"{value:.1f} s"


def print_costs(group, folder):
    """Each case of the group's shards with the seconds it took, costliest first."""
    cases = read_tsv(os.path.join(folder, "cases.tsv"), ["entry", "case", "seconds"])
    costs = {}
    for c in cases:
        if c["entry"] == group or c["entry"].startswith(group + "["):
            costs[c["case"]] = c["seconds"]
    print(f"# Seconds each case of test_{group} took in a measured run of the suite; the shards deal the")
    print(f"# cases by these (tests/support/shard_dealing.h). Written by scripts/test-times.py --costs {group}")
    print("# from a run's times folder (build/ci/Testing/Times); a case not listed counts as the median.")
    for name, seconds in sorted(costs.items(), key=lambda item: (-item[1], item[0])):
        print(f"{name}\t{seconds:.1f}")
    return 0


def shard_balance(wall):
    """The executables run as several shards: their longest shard against the median one."""
    groups = collections.defaultdict(list)
    for name, time in wall.items():
        if "[" in name:
            groups[name.split("[")[0]].append(time)
    lines = []
    for group, times in sorted(groups.items(), key=lambda item: -sum(item[1])):
        if len(times) < 3:
            continue
        times.sort()
        median = times[len(times) // 2]
        ratio = times[-1] / median if median > 0 else 0.0
        lines.append(f"  {group}: {len(times)} shards, median {seconds(median)}, longest {seconds(times[-1])} "
                     f"({ratio:.1f} times the median)")
    return lines


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--costs":
        return print_costs(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    junit, folder = sys.argv[1], sys.argv[2]
    wall = {}
    status = {}
    if os.path.exists(junit):
        for case in ET.parse(junit).getroot().iter("testcase"):
            wall[case.get("name")] = float(case.get("time") or 0.0)
            status[case.get("name")] = case.get("status") or ""
    entries = read_tsv(os.path.join(folder, "entries.tsv"),
                       ["entry", "wall", "user", "sys", "child_user", "child_sys"])
    cpu = {}
    for e in entries:
        own, children = cpu.get(e["entry"], (0.0, 0.0))
        cpu[e["entry"]] = (own + e["user"] + e["sys"], children + e["child_user"] + e["child_sys"])

    print("== the ten longest entries (wall time; CPU time of the entry's process and of its children)")
    longest = sorted(wall.items(), key=lambda item: -item[1])[:10]
    width = max((len(name) for name, _ in longest), default=10)
    for name, time in longest:
        if name in cpu:
            own, children = cpu[name]
            detail = f"CPU {seconds(own + children)} (its own {seconds(own)}, its children {seconds(children)})"
        else:
            detail = "CPU not noted (not a test executable)"
        print(f"  {name:<{width}}  {seconds(time):>8}  {detail}")
    if wall:
        total_cpu = sum(own + children for own, children in cpu.values())
        print(f"  {len(wall)} entries, {seconds(sum(wall.values()))} of wall time in all; "
              f"the test executables' CPU time {seconds(total_cpu)}")
        balance = shard_balance(wall)
        if balance:
            print("== the shards of each executable (wall time)")
            print("\n".join(balance))

    sessions = read_tsv(os.path.join(folder, "sessions.tsv"),
                        ["entry", "case", "clock", "wall", "starts", "inventories", "captures", "pictures",
                         "ends", "test_user", "test_sys", "child_user", "child_sys"])
    if not sessions:
        return 0
    total = collections.Counter()
    rest = collections.Counter()
    for s in sessions:
        for key in ("wall", "starts", "inventories", "captures", "pictures", "ends",
                    "test_user", "test_sys", "child_user", "child_sys"):
            total[key] += s[key]
        rest[s["clock"]] += max(0.0, s["wall"] - s["starts"] - s["inventories"] - s["captures"]
                                - s["pictures"] - s["ends"])
    clocks = collections.Counter(s["clock"] for s in sessions)
    print(f"== the program sessions: {len(sessions)} ({clocks['realtime']} on the real-time unit, "
          f"{clocks['ondemand']} in simulated time), {seconds(total['wall'])} of wall time in all")
    rows = [
        ("the program's start-ups, up to the scope window ready", total["starts"]),
        ("the program's answers to the inventory requests", total["inventories"]),
        ("screen captures", total["captures"]),
        ("screenshots saved", total["pictures"]),
        ("the program's ends (its shutdown and the leak check)", total["ends"]),
        ("the rest on the real-time unit (its frames awaited, the test's own work)", rest["realtime"]),
        ("the rest in simulated time (the test's own work, the program's)", rest["ondemand"]),
    ]
    for label, value in rows:
        share = 100.0 * value / total["wall"] if total["wall"] else 0.0
        print(f"  {label:<76} {seconds(value):>9} {share:5.1f} %")
    programs = total["child_user"] + total["child_sys"]
    tests = total["test_user"] + total["test_sys"]
    print(f"  CPU time: the programs and their X servers {seconds(programs)}, of which in the kernel "
          f"{seconds(total['child_sys'])} (page faults, most of them the sanitizers' fresh memory); "
          f"the sessions' own processes {seconds(tests)}")
    print("== the ten longest sessions (wall; start-up, inventories, captures, end; CPU of the program, of the test)")
    for s in sorted(sessions, key=lambda s: -s["wall"])[:10]:
        print(f"  {s['case'][:70]:<70} {s['entry']:<11} {s['clock']:<8} {seconds(s['wall']):>7}; "
              f"{seconds(s['starts'])}, {seconds(s['inventories'])}, {seconds(s['captures'])}, "
              f"{seconds(s['ends'])}; CPU {seconds(s['child_user'] + s['child_sys'])}, "
              f"{seconds(s['test_user'] + s['test_sys'])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
