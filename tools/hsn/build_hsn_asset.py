#!/usr/bin/env python3
"""Builds assets/hsn/hsn_sac.tsv.gz, the HSN/SAC list the application ships, from the
official list as JSON (an array of {"hsn_code", "description"} objects).

Run by hand when the official list changes:
    python3 tools/hsn/build_hsn_asset.py <hsn_codes.json> assets/hsn/hsn_sac.tsv.gz

One line per code: kind ("S" for services, whose codes begin with 99, "G" for goods), the
code and its description, separated by tabs. White space inside descriptions is made single
blanks, lines are sorted by code as text and the gzip header carries no name and time, so
the same input always gives the same bytes.
"""

import gzip
import io
import json
import sys


def rows(entries):
    seen = {}
    for entry in entries:
        code = "".join(str(entry["hsn_code"]).split())
        if not code.isdigit() or not code.isascii():
            raise SystemExit(f"not a code: {entry['hsn_code']!r}")
        description = " ".join(str(entry.get("description") or "").split())
        if code in seen and seen[code] != description:
            raise SystemExit(f"code {code} is listed twice with different descriptions")
        seen[code] = description
    for code in sorted(seen):
        kind = "S" if code.startswith("99") else "G"
        yield f"{kind}\t{code}\t{seen[code]}\n"


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    with open(argv[1], encoding="utf-8") as source:
        entries = json.load(source)
    lines = list(rows(entries))
    text = "".join(lines).encode("utf-8")
    buffer = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=buffer, compresslevel=9, mtime=0) as out:
        out.write(text)
    with open(argv[2], "wb") as target:
        target.write(buffer.getvalue())
    print(f"{argv[2]}: {len(lines)} codes")


if __name__ == "__main__":
    main(sys.argv)
