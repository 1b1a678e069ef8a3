#!/usr/bin/env python3
"""Checks that the README's code examples are the lines that the usage test compiles.

In the source, an example lies between a line "// [readme:NAME]" and the next "// [readme]".
In the README, the fenced block that follows a line "<!-- example: NAME -->" must hold the same
lines, with the common indentation removed. Exits non-zero and names every example that
differs or is missing.
"""
import re
import sys
import textwrap


def examples_in_source(text):
    found = {}
    name = None
    lines = []
    for line in text.splitlines():
        mark = re.fullmatch(r"\s*// \[readme(?::([\w-]+))?\]\s*", line)
        if mark and mark.group(1):
            name, lines = mark.group(1), []
        elif mark and name:
            found[name] = textwrap.dedent("\n".join(lines)).strip("\n")
            name = None
        elif name:
            lines.append(line)
    return found


def examples_in_readme(text):
    pattern = re.compile(r"<!-- example: ([\w-]+) -->\n```\w*\n(.*?)\n```", re.S)
    return {m.group(1): m.group(2).strip("\n") for m in pattern.finditer(text)}


def main(readme_path, *sources):
    wanted = {}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            wanted.update(examples_in_source(f.read()))
    with open(readme_path, encoding="utf-8") as f:
        shown = examples_in_readme(f.read())
    faults = []
    for name, code in sorted(wanted.items()):
        if name not in shown:
            faults.append(f"example '{name}' is not in the README")
        elif shown[name] != code:
            faults.append(f"example '{name}' in the README differs from the source")
    for name in sorted(set(shown) - set(wanted)):
        faults.append(f"example '{name}' in the README has no source")
    for fault in faults:
        print(fault)
    print(f"{len(wanted)} examples, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
