#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/ from the string cases of the
project's own tests: QIF texts and field values, version files, typed
amounts and dates. Run again when those tests gain cases."""
import ast, hashlib, os, re, sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def strings(path):
    """Every C string literal of a file, adjacent ones joined, as bytes."""
    text = open(os.path.join(root, path), encoding="utf-8").read()
    found, last_end, current = [], None, None
    for m in literal.finditer(text):
        body = m.group(0)[1:-1]
        value = ast.literal_eval('b"' + body.encode("latin-1", "backslashreplace").decode("latin-1") + '"') \
            if all(ord(c) < 128 for c in body) else body.encode("utf-8")
        if current is not None and text[last_end:m.start()].strip() == "":
            current += value
        else:
            if current is not None:
                found.append(current)
            current = value
        last_end = m.end()
    if current is not None:
        found.append(current)
    return found


def write(target, seeds):
    folder = os.path.join(root, "fuzz", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for seed in dict.fromkeys(seeds):
        name = hashlib.sha1(seed).hexdigest()[:16]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(seed)


qif = [s for f in ("tests/qif/reader_test.cpp", "tests/qif/import_test.cpp", "tests/qif/dialogs_test.cpp",
                   "tests/qif/frame_test.cpp") for s in strings(f)]
files = [s for s in qif if b"!" in s and b"\n" in s or b"\r" in s]
values = [s for s in qif if b"\n" not in s and b"\r" not in s and 0 < len(s) < 24]
qif_seeds = files + [b"!Type:Bank\nD" + v + b"\nT" + v + b"\n^\n" for v in values[:40]]
write("qif_reader", qif_seeds)
write("qif_import", files)

sha = b"a" * 64
write("version_file", [b"LatestVersion=22123\nSHA-256 " + sha + b"\nWhat is new\n\nQuoi de neuf\n",
                       b"LatestVersion=22123\nSHA-256 " + sha + b"\nWhat is new\nmore\n\nQuoi de neuf\n",
                       b"22123\nWhat", b"V=22123", b"V=22123\nWhat is new\n",
                       b"V=1\nWhat\nSHA-256 " + sha + b"\n", b"V=1\nSHA-256 abc\n",
                       b"V=1\r\nSHA-256: " + b"B" * 64 + b"\r\n",
                       b"V=22123\nWhat\n\nQuoi de neuf : l'\xc3\xa9t\xc3\xa9 arrive\n",
                       b"V=299999999999999999999999\n", b"V=2x\n"])

# The first byte of an amount or date input chooses the mode (readers.h).
amounts = [s for s in strings("tests/foundation/amounts_test.cpp") if len(s) < 32]
write("amounts", [bytes([mode]) + a for a in amounts for mode in (0x05, 0x25, 0x62)][:90])
dates = [s for s in strings("tests/foundation/dates_test.cpp") if len(s) < 32]
write("dates", [bytes([mode]) + d for d in dates for mode in (0x00, 0x0d, 0xf3)][:90])

# Quote and rate pages: the tests' pages and page pieces, and their markers alone.
pages = [s for f in ("tests/securities/quote_pages_test.cpp", "tests/securities/quote_fetch_test.cpp")
         for s in strings(f) if len(s) > 3]
write("quote_pages", pages + [b"Cotation du ", b"COMPANY INFO", b"X-RATE", b"As of "])
