#!/usr/bin/env python3
"""Fails when the translations have drifted from the sources.

For each .ts file: lupdate is run over the sources into a copy, and the copy must hold exactly the
messages the file holds (a new text has no translation; a translation whose text is gone has no source),
each finished, non-empty and with the same placeholders and edge spaces as its source. For each shell
library bundle: every language's Localizable.strings holds the same keys, and every language the product
is translated into has a table, so the library's menus never stay in another language.
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%(\d+)")
STRINGS_KEY = re.compile(r'^\s*"((?:[^"\\]|\\.)*)"\s*=', re.M)
COMMENT = re.compile(r"/\*.*?\*/", re.S)


def messages(ts_path):
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = translation
    return found


def check_ts(ts_path, lupdate, root, folders, plural_only=False):
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / ts_path.name
        shutil.copy(ts_path, copy)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-extensions", "cpp,h",
                        *(["-pluralonly"] if plural_only else []),
                        "-I", str(root), *map(str, folders), "-ts", str(copy)], check=True)
        updated = messages(copy)
    current = messages(ts_path)
    for context, source in sorted(updated.keys() - current.keys()):
        problems.append(f"{ts_path.name}: no translation for {context}: {source!r}")
    for context, source in sorted(current.keys() - updated.keys()):
        problems.append(f"{ts_path.name}: translation without a source in {context}: {source!r}")
    for (context, source), translation in sorted(current.items()):
        forms = [form.text or "" for form in translation.iter("numerusform")]
        text = " ".join(forms) if forms else translation.text or ""
        if forms and not all(form.strip() for form in forms):
            text = ""
        where = f"{ts_path.name}: {context}: {source!r}"
        if translation.get("type") in ("unfinished", "obsolete", "vanished") or not text.strip():
            problems.append(f"{where} is not translated")
            continue
        if not forms and set(PLACEHOLDER.findall(source)) != set(PLACEHOLDER.findall(text)):
            problems.append(f"{where}: the translation's placeholders differ")
        if source[:1].isspace() != text[:1].isspace() or source[-1:].isspace() != text[-1:].isspace():
            problems.append(f"{where}: the translation's leading or trailing space differs")
    return problems


def strings_keys(path):
    return set(STRINGS_KEY.findall(COMMENT.sub("", path.read_text(encoding="utf-8"))))


def check_bundle(bundle, languages):
    tables = {folder.stem: strings_keys(folder / "Localizable.strings") for folder in sorted(bundle.glob("*.lproj"))}
    if "en" not in tables:
        return [f"{bundle.name}: no English table"]
    problems = [f"{bundle.name}: no {language}.lproj for a language the product ships"
                for language in languages if language not in tables]
    for language, keys in tables.items():
        for key in sorted(tables["en"] - keys):
            problems.append(f"{bundle.name}: {language} lacks {key!r}")
        for key in sorted(keys - tables["en"]):
            problems.append(f"{bundle.name}: {language} has {key!r}, which English lacks")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--root", required=True, type=Path)
    parser.add_argument("--folders", nargs="+", required=True, type=Path)
    parser.add_argument("--ts", nargs="+", required=True, type=Path)
    # The source language's file, which holds only the texts with a count (their singular and plural).
    parser.add_argument("--plural-ts", type=Path)
    parser.add_argument("--bundles", nargs="+", required=True, type=Path)
    parser.add_argument("--languages", nargs="+", required=True)
    args = parser.parse_args()

    problems = []
    for ts_path in args.ts:
        problems += check_ts(ts_path, args.lupdate, args.root, args.folders)
    if args.plural_ts:
        problems += check_ts(args.plural_ts, args.lupdate, args.root, args.folders, plural_only=True)
    for bundle in args.bundles:
        problems += check_bundle(bundle, args.languages)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
