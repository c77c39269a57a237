#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=sanitize runs them under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
