#!/usr/bin/env python3
"""Lines per C++ function definition, longest first.

    scripts/function-lengths.py [--over N] FILE...

A function's length runs from the first line of its signature to its closing brace; lambdas and
local classes count towards the function around them. The reader is a brace matcher over the
source with comments, strings and preprocessor lines blanked out, not a C++ parser: it is meant
for finding the long functions of a folder, e.g.

    scripts/function-lengths.py --over 80 $(find tools/assetgen -name '*.cpp')
"""
import re
import signal
import sys


def blank(text):
    return re.sub(r'[^\n]', ' ', text)


def strip(src):
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(blank(src[i:j]))
            i = j
        elif src.startswith('R"', i) and re.match(r'R"([^(\s]*)\(', src[i:]):
            delim = re.match(r'R"([^(\s]*)\(', src[i:]).group(1)
            j = src.find(')' + delim + '"', i)
            j = n if j < 0 else j + len(delim) + 2
            out.append(blank(src[i:j]))
            i = j
        elif c in '"\'' and not (c == "'" and i > 0 and src[i - 1].isalnum()):  # 1'000
            j = i + 1
            while j < n and src[j] != c and src[j] != '\n':
                j += 2 if src[j] == '\\' else 1
            out.append(c + blank(src[i + 1:j]) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    text = ''.join(out)
    return re.sub(r'(?m)^[ \t]*#.*(\\\n.*)*$', lambda m: blank(m.group(0)), text)


def functions(path):
    src = strip(open(path, encoding='utf-8').read())
    stack = []  # (kind, first line, name)
    found = []
    stmt_start = 0
    line = 1
    for i, c in enumerate(src):
        if c == '\n':
            line += 1
        if c not in ';{}':
            continue
        text = src[stmt_start:i]
        if c == '{':
            outer = all(kind in ('namespace', 'class') for kind, _, _ in stack)
            t = ' '.join(text.split())
            if re.match(r'^(inline\s+)?namespace\b', t) or t.startswith('extern "'):
                kind = 'namespace'
            elif re.search(r'\b(class|struct|enum|union)\b', t) and '(' not in t.split('=')[0]:
                kind = 'class'
            elif outer and ')' in t and '=' not in t.split('(')[0]:
                kind = 'function'
            else:
                kind = 'block'
            name = re.search(r'([\w:~<>]+)\s*\(', t)
            stack.append((kind, line - text.lstrip().count('\n'), name.group(1) if name else t[:40]))
        elif c == '}' and stack:
            kind, first, name = stack.pop()
            if kind == 'function':
                found.append((line - first + 1, path, first, name))
        stmt_start = i + 1
    return found


def main(args):
    over = 0
    if args[:1] == ['--over']:
        over, args = int(args[1]), args[2:]
    rows = []
    for path in args:
        rows += functions(path)
    for length, path, first, name in sorted(rows, key=lambda r: (-r[0], r[1], r[2])):
        if length > over:
            print(f'{length:5d} {path}:{first} {name}')


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when cut short by head
    main(sys.argv[1:])
