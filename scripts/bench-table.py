#!/usr/bin/env python3
"""The figures table of scripts/bench.sh.

Reads the lines the benchmarks printed, each prefixed by its condition and round
("quiet 1 FIGURE ..." or "loaded 2 BESIDE ..."; bench/BenchFigure.h has their form), and
prints every figure once per condition with the min / median / max of its rounds, its
target and verdict (on the median), and the medians of what was measured beside it.
"""
import statistics
import sys

figures = {}  # name -> {"unit", "reference", "referenceName", "limit", condition -> [values]}
beside = {}   # (figure, label) -> {"unit", condition -> [values]}
order = []
conditions = []

for line in sys.stdin:
    parts = line.rstrip("\n").split("\t")
    head = parts[0].split(" ")
    if len(head) != 3:
        continue
    condition, _round, kind = head
    if condition not in conditions:
        conditions.append(condition)
    if kind == "FIGURE" and len(parts) == 7:
        _, name, value, unit, reference, referenceName, limit = parts
        figure = figures.setdefault(name, {"unit": unit, "reference": {}, "referenceName": referenceName,
                                           "limit": float(limit), "values": {}})
        if name not in order:
            order.append(name)
        figure["values"].setdefault(condition, []).append(float(value))
        figure["reference"].setdefault(condition, []).append(float(reference))
    elif kind == "BESIDE" and len(parts) == 5:
        _, name, label, value, unit = parts
        entry = beside.setdefault((name, label), {"unit": unit, "values": {}})
        entry["values"].setdefault(condition, []).append(float(value))


def number(value):
    return f"{value:.4g}"


for name in order:
    figure = figures[name]
    unit = figure["unit"]
    print(name)
    for condition in conditions:
        values = figure["values"].get(condition)
        if not values:
            continue
        median = statistics.median(values)
        reference = statistics.median(figure["reference"][condition])
        ratio = median / reference if reference else 0.0
        verdict = "met" if ratio <= figure["limit"] else "MISSED"
        if figure["referenceName"] == "target":
            against = f"target {number(reference)} {unit}"
        else:
            against = f"{figure['referenceName']} {number(reference)} {unit}, ratio {ratio:.3f} (limit {figure['limit']:g})"
        print(f"  {condition:7} {number(min(values)):>9} / {number(median):>9} / {number(max(values)):>9} {unit:4}"
              f"  {against}  {verdict}  ({len(values)} rounds)")
        for (figureName, label), entry in beside.items():
            if figureName != name or condition not in entry["values"]:
                continue
            besideValues = entry["values"][condition]
            print(f"  {'':7} {label}: {number(statistics.median(besideValues))} {entry['unit']}"
                  f" (min {number(min(besideValues))}, max {number(max(besideValues))})")
