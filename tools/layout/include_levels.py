#!/usr/bin/env python3
"""Draws a folder's include graph in levels and counts the includes that run back up.

Each class (a header and its source, by path without extension) is one node; a node includes
another when any of its files has a quoted #include of the other's files. Headers alone never
form a cycle, so the cycles are broken where the sources close them: an include from a source
file whose target, in turn, reaches back to the includer is left out while the levels are drawn.
A node's level is one above the highest it includes (a node that includes nothing of the folder
stands at level 1). An include is upward when its target stands at the includer's level or higher.

With --links BUILD it draws what links as well, from the objects the build tree BUILD made of the
folder's sources (read by nm, or by $NM): one subfolder links another when an object of the first
leaves undefined a symbol that an object of the other defines (inline and template code, which
every object that uses it carries, counts for none). Subfolders that link each other round a
cycle stand at one level, and each link between them is upward; a subfolder's level is otherwise
one above the highest it links.

Usage: tools/layout/include_levels.py [folder] [--list] [--links BUILD]
       (run from the tree's root; default runtime)
"""
import collections
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_graph(folder):
    nodes = {}
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            stem, ext = os.path.splitext(os.path.join(top, name))
            if ext not in ('.h', '.cpp'):
                continue
            targets = nodes.setdefault(stem, {})
            with open(stem + ext, encoding='utf-8') as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if match:
                        path = match.group(1)
                        if not path.startswith(folder + '/'):
                            path = os.path.normpath(os.path.join(top, path))
                        target = os.path.splitext(path)[0]
                        targets[target] = targets.get(target, True) and ext == '.cpp'
    # graph[a][b] is true when only a's source includes b.
    return {stem: {t: only_source for t, only_source in sorted(targets.items())
                   if t in nodes and t != stem}
            for stem, targets in nodes.items()}


def reaches(graph, start, goal):
    seen, todo = set(), [start]
    while todo:
        node = todo.pop()
        if node == goal:
            return True
        if node not in seen:
            seen.add(node)
            todo.extend(graph[node])
    return False


def back_edges(graph):
    return {(a, b) for a in graph for b, only_source in graph[a].items()
            if only_source and reaches(graph, b, a)}


def levels(graph, back):
    level = {}

    def height(node):
        if node not in level:
            below = [height(t) for t in graph[node] if (node, t) not in back]
            level[node] = 1 + max(below, default=0)
        return level[node]

    for node in graph:
        height(node)
    return level


def read_objects(build, folder):
    """The objects of the folder's sources, by source path: CMake makes build/DIR/CMakeFiles/
    TARGET.dir/FILE.o of DIR/FILE."""
    objects = {}
    for top, dirs, files in os.walk(build):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith('.o'):
                continue
            path = os.path.relpath(os.path.join(top, name), build)
            source = re.sub(r'CMakeFiles/[^/]+\.dir/', '', path)[:-len('.o')]
            if source.startswith(folder + '/'):
                objects[source] = os.path.join(top, name)
    return objects


def link_graph(build, folder):
    """graph[a][b]: the symbols that subfolder a needs and subfolder b defines."""
    nm = os.environ.get('NM', 'nm')
    defined, needed = {}, collections.defaultdict(set)
    for source, path in read_objects(build, folder).items():
        sub = source.split('/')[1]
        listing = subprocess.run([nm, '-C', path], capture_output=True, text=True, check=True)
        for line in listing.stdout.splitlines():
            kind, _, name = line[17:].partition(' ') if line[:1] != ' ' else \
                line.lstrip().partition(' ')
            if kind == 'U':
                needed[sub].add(name)
            elif kind in 'TDBR':
                defined[name] = sub
    graph = {sub: collections.defaultdict(set) for sub in set(needed) | set(defined.values())}
    for sub, names in needed.items():
        for name in names:
            owner = defined.get(name)
            if owner is not None and owner != sub:
                graph[sub][owner].add(name)
    return graph


def cycles(graph):
    """The strongly connected parts of the graph, each as the set of its nodes, by node."""
    part = {}
    for node in graph:
        if node not in part:
            ring = {other for other in graph if reaches(graph, node, other) and
                    reaches(graph, other, node)}
            for other in ring:
                part[other] = frozenset(ring)
    return part


def link_levels(graph):
    part = cycles(graph)
    level = {}

    def height(node):
        if node not in level:
            level[node] = 0  # a guard: the ring's own links are left out below
            below = [height(t) for t in graph[node] if part[t] != part[node]]
            level[node] = 1 + max(below, default=0)
        return level[node]

    for node in graph:
        height(node)
    for node in graph:  # a ring stands at the level of its highest member
        level[node] = max(level[other] for other in part[node])
    upward = sorted((a, b) for a in graph for b in graph[a] if part[a] == part[b])
    return level, upward


def print_links(build, folder, listing):
    graph = link_graph(build, folder)
    level, upward = link_levels(graph)
    links = sum(len(targets) for targets in graph.values())
    print(f'{folder} links: {len(graph)} folders, {links} links between them, drawn depth '
          f'{max(level.values(), default=0)}, {len(upward)} upward links')
    if listing:
        for node in sorted(graph, key=lambda n: (-level[n], n)):
            print(f'  {level[node]:2d}  {node}: ' + ' '.join(sorted(graph[node])))
        for a, b in upward:
            names = sorted(graph[a][b])
            print(f'  up: {a} -> {b}: {names[0]}' + (f' and {len(names) - 1} more' if
                                                     len(names) > 1 else ''))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    build = None
    if '--links' in sys.argv:
        build = sys.argv[sys.argv.index('--links') + 1]
        args.remove(build)
    folder = args[0].rstrip('/') if args else 'runtime'
    graph = read_graph(folder)
    level = levels(graph, back_edges(graph))
    upward = sorted((a, b) for a in graph for b in graph[a] if level[b] >= level[a])
    print(f'{folder}: {len(graph)} classes, drawn depth {max(level.values())}, '
          f'{len(upward)} upward includes')
    if '--list' in sys.argv:
        for node in sorted(graph, key=lambda n: (-level[n], n)):
            print(f'  {level[node]:2d}  {node}')
        for a, b in upward:
            print(f'  up: {a} ({level[a]}) -> {b} ({level[b]})')
    if build is not None:
        print_links(build, folder, '--list' in sys.argv)


if __name__ == '__main__':
    main()
