#!/usr/bin/env python3
"""Seeds the SQL translator's and the block parser's fuzz corpora from the project's own tests:
the statements of tests/platform/db/dialect/*.test (blocks go to the block corpus) and the
block texts of tests/platform/db/block/*.cpp. Writes one small file per distinct statement
into tests/fuzz/corpus/sql and tests/fuzz/corpus/block."""
import hashlib
import os
import re
import sys

root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
out = {k: os.path.join(root, "tests", "fuzz", "corpus", k) for k in ("sql", "block")}


def is_block(text):
    head = text.lstrip().split(None, 1)
    return bool(head) and head[0].upper() in ("BEGIN", "DECLARE")


def script_statements(path):
    """Statement texts of a script: the lines after "statement ..." or "query ..." up to a
    blank line or "----", without the ":name = value" bind lines."""
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith(("statement", "query")):
            i += 1
            body = []
            while i < len(lines) and lines[i].strip() and lines[i] != "----":
                if not re.match(r"^:[\w\"]+ = ", lines[i]):
                    body.append(lines[i])
                i += 1
            if body:
                yield "\n".join(body)
        i += 1


def cpp_blocks(path):
    """String literals of a C++ test that hold a block: raw strings and plain ones joined."""
    text = open(path, encoding="utf-8").read()
    for m in re.finditer(r'R"\((.*?)\)"', text, re.S):
        if is_block(m.group(1)):
            yield m.group(1)
    for m in re.finditer(r'((?:"(?:[^"\\\n]|\\.)*"\s*)+)', text):
        parts = re.findall(r'"((?:[^"\\\n]|\\.)*)"', m.group(1))
        s = "".join(parts).encode().decode("unicode_escape", errors="ignore")
        if is_block(s) and len(s) > 10:
            yield s


def write(kind, text, seen):
    data = text.encode("utf-8", errors="ignore")
    name = hashlib.sha1(data).hexdigest()[:16]
    if name in seen or len(data) > 4096:
        return
    seen.add(name)
    with open(os.path.join(out[kind], name), "wb") as f:
        f.write(data)


def main():
    for d in out.values():
        os.makedirs(d, exist_ok=True)
    seen = set()
    dialect = os.path.join(root, "tests", "platform", "db", "dialect")
    for f in sorted(os.listdir(dialect)):
        if f.endswith(".test"):
            for s in script_statements(os.path.join(dialect, f)):
                write("block" if is_block(s) else "sql", s, seen)
    block = os.path.join(root, "tests", "platform", "db", "block")
    for f in sorted(os.listdir(block)):
        if f.endswith(".cpp"):
            for s in cpp_blocks(os.path.join(block, f)):
                write("block", s, seen)
    for k, d in out.items():
        print(f"{k}: {len(os.listdir(d))} seeds in {os.path.relpath(d, root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
