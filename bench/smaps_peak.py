#!/usr/bin/env python3
"""Where a program's resident memory is at its highest, by mapping.

    bench/smaps_peak.py [--json OUT] [--diff OTHER.json] -- COMMAND...

Runs COMMAND, reads /proc/PID/smaps every 5 ms, keeps the reading with the largest total
Rss and prints Rss per group: each file-backed library (its private, written pages apart as
"(anon/cow)"), [heap], the stack of each thread (by its name), and the other anonymous
mappings by size. --json writes the groups; --diff prints them against another run's.
A reading is missed when the program exits within 5 ms of its peak: for a program that
quits at once (the window benchmark's baseline) run a copy that waits before it quits.
"""
import argparse, collections, json, os, subprocess, sys, time


def threads(pid):
    """Thread name and stack pointer (while it is in a system call) of each thread."""
    out = []
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return out
    for tid in tids:
        try:
            comm = open(f"/proc/{pid}/task/{tid}/comm").read().strip()
            fields = open(f"/proc/{pid}/task/{tid}/syscall").read().split()
        except OSError:
            continue
        if len(fields) >= 3:
            out.append((comm, int(fields[-2], 16)))
    return out


def read_maps(pid):
    try:
        text = open(f"/proc/{pid}/smaps").read()
    except OSError:
        return None
    maps, cur = [], None
    for line in text.splitlines():
        parts = line.split()
        if not parts:
            continue
        if not parts[0].endswith(":"):
            lo, hi = (int(x, 16) for x in parts[0].split("-"))
            cur = {"lo": lo, "hi": hi, "name": parts[5] if len(parts) > 5 else "", "rss": 0,
                   "anon": 0}
            maps.append(cur)
        elif parts[0] == "Rss:":
            cur["rss"] = int(parts[1])
        elif parts[0] == "Anonymous:":
            cur["anon"] = int(parts[1])
    for comm, sp in threads(pid):
        for m in maps:
            if m["name"] == "" and m["lo"] <= sp < m["hi"]:
                m["name"] = f"[stack {comm}]"
    return maps


def groups(maps):
    g = collections.Counter()
    for m in maps:
        name = m["name"]
        if name.startswith("/"):
            key = os.path.basename(name)
            g[key] += m["rss"] - m["anon"]
            if m["anon"]:
                g[key + " (anon/cow)"] += m["anon"]
        elif name == "":
            size = m["hi"] - m["lo"]
            g["anon " + ("< 1 MB" if size < 1 << 20 else "1-8 MB" if size < 8 << 20
                         else ">= 8 MB")] += m["rss"]
        else:
            g[name] += m["rss"]
    return g


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--json")
    ap.add_argument("--diff")
    ap.add_argument("command", nargs="+")
    args = ap.parse_args()
    p = subprocess.Popen(args.command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    best, best_total = [], -1
    while p.poll() is None:
        maps = read_maps(p.pid)
        if maps:
            total = sum(m["rss"] for m in maps)
            if total > best_total:
                best, best_total = maps, total
        time.sleep(0.005)
    if p.returncode:
        sys.exit(f"smaps_peak: {args.command[0]} failed ({p.returncode})")
    g = groups(best)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(g, f)
    other = collections.Counter(json.load(open(args.diff))) if args.diff else None
    print(f"highest reading: {best_total / 1024:.1f} MB"
          + (f", {(best_total - sum(other.values())) / 1024:+.1f} MB over the other"
             if other is not None else ""))
    keys = set(g) | set(other or {})
    change = lambda k: g[k] - (other[k] if other is not None else 0)
    for k in sorted(keys, key=lambda k: -abs(change(k))):
        if abs(change(k)) < 30:
            continue
        line = f"  {g[k] / 1024:7.2f} MB  {k}"
        if other is not None:
            line = f"  {other[k] / 1024:7.2f} -> {g[k] / 1024:7.2f} MB  {change(k) / 1024:+6.2f}  {k}"
        print(line)


main()
