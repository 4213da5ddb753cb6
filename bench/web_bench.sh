#!/usr/bin/env bash
# Builds the web version and runs its benchmark (code size, first and offline visit, first
# frame vs the minimal program; bench/README.md). Arguments go to bench/web_bench.mjs
# (--runs N, --compare NAME=SITE_DIR, --no-bytes).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build build-web >/dev/null
if [[ ! -d tests/web/node_modules/playwright-core ]]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
NODE_PATH=tests/web/node_modules exec node bench/web_bench.mjs "$@"
