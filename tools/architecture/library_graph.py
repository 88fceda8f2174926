#!/usr/bin/env python3
"""Prints the program's libraries and their links as a Graphviz digraph, from
CMake's own target graph (cmake --graphviz) of a fresh configure of the
sources without the tests and the benchmarks: the program's static
libraries and its executable, each edge a link (dashed where the link is
private). Other people's libraries (Qt, libxcb, fontconfig, ...) and the
warnings target every library links are left out.

    tools/architecture/library_graph.py SOURCE_DIR

docs/architecture.md holds its output; the test suite compares the two.
"""

import re
import subprocess
import sys
import tempfile

NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)", shape = (\w+) \];')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"( \[ style = (\w+) \])?')
OURS = {"octagon", "egg", "pentagon"}  # static and interface libraries, executables
LEFT_OUT = {"keytutor_warnings"}


def graph(source):
    with tempfile.TemporaryDirectory() as build:
        dot = f"{build}/targets.dot"
        subprocess.run(["cmake", "-S", source, "-B", f"{build}/tree", "-DKEYTUTOR_BUILD_TESTS=OFF",
                        "-DKEYTUTOR_BUILD_BENCH=OFF", f"--graphviz={dot}"], check=True, capture_output=True)
        names, edges = {}, set()
        with open(dot) as f:
            for line in f:
                if m := NODE.match(line):
                    if m.group(3) in OURS and "::" not in m.group(2) and m.group(2) not in LEFT_OUT:
                        names[m.group(1)] = m.group(2)
                elif m := EDGE.match(line):
                    a, b, style = m.group(1), m.group(2), m.group(4)
                    if a in names and b in names:
                        edges.add((names[a], names[b], style == "dotted"))
    lines = ["digraph libraries {", "    rankdir = BT;"]
    for a, b, private in sorted(edges):
        lines.append(f'    "{a}" -> "{b}"' + (" [style = dashed]" if private else "") + ";")
    lines.append("}")
    return "\n".join(lines)


if __name__ == "__main__":
    print(graph(sys.argv[1]))
