#!/usr/bin/env python3
"""Carries translations over when texts move to another context.

    scripts/carry-translations.py OLD.ts NEW.ts OLD_CONTEXT=NEW_CONTEXT...

OLD.ts is the file as it was before the move (for instance `git show HEAD:translations/nightcast_es.ts`),
NEW.ts the one lupdate has just brought up to date. Every message of NEW.ts in one of the new contexts
that is unfinished takes the finished translation its source text had in the matching old context. Run
lupdate again afterwards: it writes the file back in its own layout.
"""

import sys
import xml.etree.ElementTree as ET


def finished(message):
    translation = message.find('translation')
    return translation is not None and translation.get('type') is None


def main(argv):
    if len(argv) < 4 or any('=' not in pair for pair in argv[3:]):
        sys.stderr.write(__doc__)
        return 2
    old_path, new_path = argv[1], argv[2]
    moves = {}
    for pair in argv[3:]:
        old, new = pair.split('=', 1)
        moves.setdefault(new, []).append(old)

    old_messages = {}
    for context in ET.parse(old_path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            if finished(message):
                old_messages[(name, message.findtext('source'))] = message.find('translation')

    tree = ET.parse(new_path)
    carried = missing = 0
    for context in tree.getroot().iter('context'):
        name = context.findtext('name')
        if name not in moves:
            continue
        for message in context.iter('message'):
            if finished(message):
                continue
            source = message.findtext('source')
            found = next((old_messages[(old, source)] for old in moves[name] if (old, source) in old_messages),
                         None)
            if found is None:
                print(f'no translation to carry: {name} | {source}')
                missing += 1
                continue
            message.remove(message.find('translation'))
            message.append(found)
            print(f'carried: {name} | {source}')
            carried += 1
    tree.write(new_path, encoding='utf-8', xml_declaration=True)
    print(f'{carried} carried, {missing} without a translation')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
