#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the includes of src/: a module (a header with its source) never reaches itself
through the modules it includes, and no layer includes a higher one (platform < stats <
engine < ui). Prints each fault with the path of includes that makes it; exits 1 on any."""
import re
import sys
from pathlib import Path

LAYERS = ["platform", "stats", "engine", "ui"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def modules_of(src):
    """Each module (its path under src/ without the extension) and the modules it includes."""
    graph = {}
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        module = file.relative_to(src).with_suffix("").as_posix()
        targets = graph.setdefault(module, set())
        for name in INCLUDE.findall(file.read_text(encoding="utf-8")):
            # As the compiler looks: beside the file first, then from src/.
            for found in (file.parent / name, src / name):
                if found.is_file():
                    target = found.resolve().relative_to(src.resolve()).with_suffix("")
                    if target.as_posix() != module:
                        targets.add(target.as_posix())
                    break
    return graph


def layer_of(module):
    top = module.split("/")[0]
    return LAYERS.index(top) if top in LAYERS else None


def circles(graph):
    """One include path for each module that reaches itself (depth first, each circle once)."""
    found, state, path = [], {}, []

    def visit(module):
        state[module] = "open"
        path.append(module)
        for target in sorted(graph.get(module, ())):
            if state.get(target) == "open":
                found.append(path[path.index(target):] + [target])
            elif target not in state:
                visit(target)
        path.pop()
        state[module] = "done"

    for module in sorted(graph):
        if module not in state:
            visit(module)
    return found


def main():
    src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "src")
    graph = modules_of(src)
    faults = []
    for module, targets in sorted(graph.items()):
        for target in sorted(targets):
            low, high = layer_of(module), layer_of(target)
            if low is not None and high is not None and high > low:
                faults.append(f"a lower layer includes a higher one: {module} -> {target}")
    for circle in circles(graph):
        faults.append("modules that include each other: " + " -> ".join(circle))
    for fault in faults:
        print(fault)
    if not graph:
        print(f"no sources under {src}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
