#!/usr/bin/env bash
# Resident memory of the headless soak after its first tenth and at its end: a figure, not a test.
# Usage: measure_soak_memory.sh BUILD_FOLDER [FRAMES]   (FRAMES 200000 unless given)
set -euo pipefail

build=${1:?usage: measure_soak_memory.sh BUILD_FOLDER [FRAMES]}
frames=${2:-200000}
TAVRIK_SOAK_FRAMES=$frames "$build/bin/reliability_tests" --gtest_filter='SoakTest.*' | grep '^soak:'
