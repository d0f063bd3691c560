#!/usr/bin/env python3
"""Draws a folder's include graph in levels and counts the includes that run back up.

Each class (a header and its source, by path without extension) is one node; a node includes
another when any of its files has a quoted #include of the other's files. Headers alone never
form a cycle, so the cycles are broken where the sources close them: an include from a source
file whose target, in turn, reaches back to the includer is left out while the levels are drawn.
A node's level is one above the highest it includes (a node that includes nothing of the folder
stands at level 1). An include is upward when its target stands at the includer's level or higher.

Usage: tools/layout/include_levels.py [folder] [--list]   (run from the tree's root; default runtime)
"""
import os
import re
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


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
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


if __name__ == '__main__':
    main()
