#!/usr/bin/env bash
# The browser tests of the web build: installs and builds what is needed (the web target, and the
# native game for the comparisons), then plays the page in headless chromium at phone size
# (tests/web/web-test.js). Output (screenshots, figures) goes to test-output/web/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-web.sh
./scripts/setup.sh
./scripts/build.sh quillby
exec node tests/web/web-test.js "$@"
