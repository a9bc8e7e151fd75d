#!/usr/bin/env python3
"""Include direction of src/: exit 1 when a file includes a folder of a higher layer, or two folders include each other.

With --report the problems are printed and the exit status is 0 (while the layering is being brought in)."""
import collections, os, re, sys
LAYERS = ["usbi2cio", "records", "ports", "text", "widgets", "link storage", "calibration", "setup", "run",
          "display reports service files archive", "app", "cli main"]          # lowest first
RANK = {f: i for i, layer in enumerate(LAYERS) for f in layer.split()}
args = [a for a in sys.argv[1:] if a != "--report"]
report_only = "--report" in sys.argv[1:]
src = args[0] if args else "src"
edges, problems = collections.Counter(), []
for dirpath, _, names in os.walk(src):
    for name in (n for n in names if n.endswith((".h", ".cpp"))):
        rel = os.path.relpath(os.path.join(dirpath, name), src)
        a = rel.split("/")[0] if "/" in rel else "main"                 # X/ui and X/render count as X
        with open(os.path.join(dirpath, name), encoding="utf-8") as source:
            text = source.read()
        for target in re.findall(r'^\s*#\s*include\s*"([^"]+/[^"]+)"', text, re.M):
            b = target.split("/")[0]
            if b == a or not os.path.exists(os.path.join(src, target)): continue
            if a not in RANK or b not in RANK: problems.append(f"folder not in LAYERS: {rel} -> {target}"); continue
            edges[(a, b)] += 1
            if RANK[b] > RANK[a]: problems.append(f"against the layers: {rel} -> {target}")
problems += [f"folders include each other: {a} <-> {b}" for (a, b) in sorted(edges) if a < b and (b, a) in edges]
print(*sorted(problems), sep="\n") if problems else None
print(f"{sum(edges.values())} cross-folder includes, {len(problems)} problems")
sys.exit(1 if problems and not report_only else 0)
