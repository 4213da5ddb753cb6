#!/usr/bin/env bash
# The browser tests: builds the web version (build-web/site), then runs every
# tests/web/*.test.mjs in Debian's Chromium as a phone. Extra arguments go to node --test
# (e.g. --test-name-pattern=offline).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset web >/dev/null
cmake --build build-web
if [[ ! -d tests/web/node_modules/playwright-core ]]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
cd tests/web
exec node --test --test-concurrency=1 "$@" ./*.test.mjs
