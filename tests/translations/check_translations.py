#!/usr/bin/env python3
"""Fails when the translations have drifted from the sources.

For each .ts file: lupdate is run over the sources into a copy, and the copy must hold exactly the
messages the file holds (a new text has no translation; a translation whose text is gone has no source),
each finished, non-empty and with the same placeholders and edge spaces as its source. For each shell
library bundle: every language's Localizable.strings holds the same keys, and every language the product
is translated into has a table, so the library's menus never stay in another language.

The sources take every context from a QObject's own tr() or from Q_DECLARE_TR_FUNCTIONS, the only ways in
which the context lupdate files a text under is the one looked up at run time: no context is spelled out
(QCoreApplication::translate or QT_TRANSLATE_NOOP with a literal), no tr() is written by hand, and every
context of the .ts files is a QObject class or a Q_DECLARE_TR_FUNCTIONS context of the sources.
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


SPELLED_OUT = re.compile(r'\b(?:QCoreApplication::translate|QT_TRANSLATE_NOOP3?)\(\s*"')
HAND_WRITTEN_TR = re.compile(r'^\s*(?:static\s+|inline\s+)*QString\s+tr\s*\(', re.M)
DECLARED = re.compile(r'Q_DECLARE_TR_FUNCTIONS\(\s*([\w:]+)\s*\)')
NAMESPACE = re.compile(r'^namespace\s+([\w:]+)\s*\{', re.M)
QOBJECT_CLASS = re.compile(r'\b(?:class|struct)\s+(\w+)\b[^;{]*\{\s*Q_OBJECT\b')


def check_sources(root, folders):
    """Problems with how the sources name contexts, and the contexts they declare."""
    problems, contexts = [], set()
    for folder in folders:
        for path in sorted(list(folder.rglob("*.cpp")) + list(folder.rglob("*.h"))):
            text = path.read_text(encoding="utf-8")
            where = path.relative_to(root)
            for match in SPELLED_OUT.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                problems.append(f"{where}:{line}: a context spelled out; use the class's tr()")
            for match in HAND_WRITTEN_TR.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                problems.append(f"{where}:{line}: a hand-written tr(); use Q_DECLARE_TR_FUNCTIONS")
            contexts.update(DECLARED.findall(text))
            # A QObject's context is its qualified name; nested namespaces are written one by one or joined.
            spaces = NAMESPACE.findall(text)
            prefixes = set(spaces) | {a + "::" + b for a, b in zip(spaces, spaces[1:])}
            for name in QOBJECT_CLASS.findall(text):
                contexts.update(prefix + "::" + name for prefix in prefixes)
    return problems, contexts


def check_contexts(ts_path, contexts):
    return [f"{ts_path.name}: no class of the sources looks texts up under the context {name!r}"
            for name in sorted({context for context, _ in messages(ts_path)} - contexts)]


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

    problems, contexts = check_sources(args.root, args.folders)
    for ts_path in args.ts:
        problems += check_ts(ts_path, args.lupdate, args.root, args.folders)
        problems += check_contexts(ts_path, contexts)
    if args.plural_ts:
        problems += check_ts(args.plural_ts, args.lupdate, args.root, args.folders, plural_only=True)
        problems += check_contexts(args.plural_ts, contexts)
    for bundle in args.bundles:
        problems += check_bundle(bundle, args.languages)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
