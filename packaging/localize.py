#!/usr/bin/env python3
"""Writes a desktop file or an AppStream metainfo file with its texts in every translated language.

localize.py desktop|metainfo INPUT OUTPUT --context NAME TS...

The translations are the finished messages of context NAME in the .ts files, the same files the programs'
own texts come from, so a language added there reaches the launchers and the software centre too. Each
translatable text of INPUT must be a message of that context: a text that is not (an edit on one side
only) fails the build instead of shipping untranslated. Languages are written in sorted order and the
output depends on nothing else, so the package stays reproducible.
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET

DESKTOP_KEYS = ("Name", "GenericName", "Comment", "Keywords")
# The metainfo elements AppStream translates with xml:lang; <p> and <li> only inside a <description>.
METAINFO_ELEMENTS = ("name", "summary", "caption", "keyword")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class Fault(Exception):
    pass


def read_translations(context, ts_paths):
    """{language: {source: translation}} and the set of every source in the context."""
    languages = {}
    sources = set()
    for path in ts_paths:
        root = ET.parse(path).getroot()
        language = root.get("language", "").replace("_", "-")
        if not re.fullmatch(r"[a-z]{2,3}(-[A-Za-z0-9]+)?", language):
            raise Fault(f"{path}: no usable language attribute ({language!r})")
        table = languages.setdefault(language.replace("-", "_"), {})
        for ctx in root.iter("context"):
            if ctx.findtext("name") != context:
                continue
            for message in ctx.iter("message"):
                source = message.findtext("source")
                sources.add(source)
                translation = message.find("translation")
                if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                    continue
                if translation.text:
                    table[source] = translation.text
    return languages, sources


def known(text, sources, where):
    if text not in sources:
        raise Fault(f"{where}: \"{text}\" is not a message of the translation context; add it to the "
                    "sources and run lupdate")


def desktop_value(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r")


def desktop_text(value):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", "r": "\r", "s": " "}.get(m.group(1), m.group(1)),
                  value)


def localize_desktop(text, languages, sources, where):
    out = []
    for number, line in enumerate(text.splitlines(), 1):
        if re.match(r"[A-Za-z0-9-]+\[", line):
            raise Fault(f"{where}:{number}: translated keys are written by the build, not by hand")
        out.append(line)
        key, sep, value = line.partition("=")
        if not sep or key not in DESKTOP_KEYS:
            continue
        source = desktop_text(value)
        known(source, sources, f"{where}:{number}")
        for language in sorted(languages):
            translation = languages[language].get(source)
            if translation is None:
                continue
            # A list keeps the form the desktop reads: entries ending in ";".
            if key == "Keywords" and not translation.endswith(";"):
                translation += ";"
            out.append(f"{key}[{language}]={desktop_value(translation)}")
    return "\n".join(out) + "\n"


def normalized(text):
    return " ".join((text or "").split())


def localize_metainfo(path, languages, sources):
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    tree = ET.parse(path, parser)
    root = tree.getroot()

    # Only a description's paragraphs and list items count as <p> and <li>.
    work = []

    def walk(element, in_description):
        for child in element:
            if not isinstance(child.tag, str):
                continue
            if child.get(XML_LANG) is not None:
                raise Fault(f"{path}: translated elements are written by the build, not by hand")
            if child.tag in METAINFO_ELEMENTS or (in_description and child.tag in ("p", "li")):
                work.append((element, child))
            else:
                walk(child, in_description or child.tag == "description")

    walk(root, False)

    for parent, element in work:
        if len(element):
            raise Fault(f"{path}: <{element.tag}> with markup inside is not supported")
        source = normalized(element.text)
        element.text = source
        known(source, sources, f"{path}: <{element.tag}>")
        position = list(parent).index(element)
        for language in sorted(languages):
            translation = languages[language].get(source)
            if translation is None:
                continue
            copy = ET.Element(element.tag, dict(element.attrib))
            copy.set(XML_LANG, language)
            copy.text = translation
            position += 1
            parent.insert(position, copy)

    ET.indent(tree, space="  ")
    return ET.tostring(root, encoding="unicode", xml_declaration=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=("desktop", "metainfo"))
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--context", required=True)
    parser.add_argument("ts", nargs="*")
    args = parser.parse_intermixed_args()
    try:
        languages, sources = read_translations(args.context, args.ts)
        if not args.ts:
            # No translations at all: nothing to check the texts against.
            sources = _Everything()
        if args.kind == "desktop":
            with open(args.input, encoding="utf-8") as f:
                text = localize_desktop(f.read(), languages, sources, args.input)
        else:
            text = '<?xml version="1.0" encoding="UTF-8"?>\n' + localize_metainfo(args.input, languages,
                                                                                 sources) + "\n"
    except (Fault, ET.ParseError, OSError) as fault:
        print(f"localize.py: {fault}", file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


class _Everything:
    def __contains__(self, item):
        return True


if __name__ == "__main__":
    sys.exit(main())
