#!/bin/sh
# Gives every single-instance class the one accessor spelling, GetSharedInstance(), across the
# tree: call sites, declarations and definitions of the older spellings (Get(), GetInstance(),
# GetShared()) are rewritten, the one-line forwards kept for the changeover are deleted, and the
# protocol exchange's factory is called by its name, Create(). Run once from the repository's
# top folder after the branches that still use the old spellings are merged, then build and run
# the tests:
#
#   tools/refactor/rename_accessors.sh [FOLDER]     (default: the current folder)
#
# It changes C++ sources and headers and Markdown files, and skips build folders, third_party/,
# node_modules/ and .git/. Running it again changes nothing.
set -eu
root="${1:-.}"
exec python3 - "$root" <<'PY'
import os
import re
import sys

root = sys.argv[1]
# Classes whose accessor was Get(); each becomes GetSharedInstance().
GET_CLASSES = [
    "Engine", "AnimationSystem", "AudioSystem", "RenderSystem", "UiEventSystem", "AudioBackend",
    "TextBackend", "PlatformPump", "PlayBoardListener", "HudListener",
]
# Other old spellings: (class, old accessor, new accessor).
OTHER = [
    ("Cookie", "GetInstance", "GetSharedInstance"),
    ("RandomSource", "GetShared", "GetSharedInstance"),
    ("WebProtocolManager", "Instance", "Create"),
]
RENAMES = [(cls, "Get", "GetSharedInstance") for cls in GET_CLASSES] + OTHER
FORWARD_MARK = "tools/refactor/rename_accessors.sh removes it"
SKIP_DIRS = {".git", "third_party", "node_modules"}
EXTENSIONS = (".cpp", ".h", ".hpp", ".mm", ".md")

qualified = [(re.compile(r"\b%s::%s\(\)" % (cls, old)), "%s::%s()" % (cls, new)) for cls, old, new in RENAMES]
# The declaration inside the class: "static Engine& Get();".
declared = [(re.compile(r"(static\s+%s\s*&\s*)%s\(\)" % (cls, old)), r"\g<1>%s()" % new) for cls, old, new in RENAMES]
# Calls a class makes of its own accessor without naming the class, in its own files.
own_call = {cls: (re.compile(r"(?<![\w:.>~])%s\(\)" % old), "%s()" % new) for cls, old, new in RENAMES}

changed = 0
for folder, dirs, files in os.walk(root):
    dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
    for name in sorted(files):
        if not name.endswith(EXTENSIONS):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = "".join(line for line in text.splitlines(keepends=True) if FORWARD_MARK not in line)
        for pattern, replacement in qualified + declared:
            new = pattern.sub(replacement, new)
        stem = os.path.splitext(name)[0]
        if stem in own_call and not name.endswith(".md"):
            pattern, replacement = own_call[stem]
            new = pattern.sub(replacement, new)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
            changed += 1
            print("rename_accessors: " + os.path.relpath(path, root))
print("rename_accessors: %d files changed" % changed)
PY
