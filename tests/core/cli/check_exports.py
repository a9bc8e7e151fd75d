#!/usr/bin/env python3
"""Reads the runner's exports as a lab's script would: the CSV with the README's own
csv.DictReader line, the first channel named as given and every cell after the header
a number; the JSON summary with the json module, holding exactly the keys of the
README's example summary, each of the example's type.

usage: check_exports.py README.md RESULTS.csv SUMMARY.json FIRST-CHANNEL-NAME
"""
import csv
import json
import re
import sys


def fail(text):
    print("check_exports: " + text, file=sys.stderr)
    sys.exit(1)


def documented_summary(readme):
    with open(readme, encoding="utf-8") as f:
        blocks = re.findall(r"```json\n(.*?)```", f.read(), re.S)
    if not blocks:
        fail(readme + " has no ```json example")
    return json.loads(blocks[0])


def documented_csv_reader(readme):
    with open(readme, encoding="utf-8") as f:
        found = re.search(r'`(csv\.DictReader\(open\("run\.csv".*?\)\))`', f.read())
    if not found:
        fail(readme + ' gives no csv.DictReader(open("run.csv", ...)) line')
    return found.group(1)


def check_csv(path, reader_line, first_channel):
    reader = eval(reader_line.replace('"run.csv"', repr(path)), {"csv": csv})
    rows = list(reader)
    header = reader.fieldnames
    if header is None:
        fail(path + " is empty")
    if len(header) != 11 or header[0] != "Frequency (MHz)" or header[3] != first_channel + " max (V)":
        fail("unexpected header %r" % header)
    for number, row in enumerate(rows, start=2):
        if None in row or None in row.values():
            fail("row %d does not have the header's %d cells" % (number, len(header)))
        try:
            [float(cell) for cell in row.values()]
        except ValueError as error:
            fail("row %d: %s" % (number, error))
    if not rows:
        fail(path + " has no rows")


def check_summary(path, example):
    with open(path, encoding="utf-8") as f:
        summary = json.load(f)
    if set(summary) != set(example):
        fail("keys %s, documented %s" % (sorted(summary), sorted(example)))
    for key, value in example.items():
        if value is not None and summary[key] is not None and type(summary[key]) is not type(value):
            fail("%s is %s, documented as %s" % (key, type(summary[key]).__name__, type(value).__name__))
    for fault in summary["eutFaults"]:
        if set(fault) != set(example["eutFaults"][0]):
            fail("an EUT fault has keys %s" % sorted(fault))
    if summary["endReason"] is not None and set(summary["endReason"]) != {"code", "text"}:
        fail("endReason has keys %s" % sorted(summary["endReason"]))


def main():
    if len(sys.argv) != 5:
        fail("usage: check_exports.py README.md RESULTS.csv SUMMARY.json FIRST-CHANNEL-NAME")
    readme, csv_path, json_path, first_channel = sys.argv[1:]
    check_csv(csv_path, documented_csv_reader(readme), first_channel)
    check_summary(json_path, documented_summary(readme))


main()
