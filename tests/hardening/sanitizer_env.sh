# SPDX-License-Identifier: GPL-3.0-or-later
# Runtime options of the sanitizer build (FUNDWURF_SANITIZE=ON) and the fuzz targets.
# Source it before building (the build runs the tests to list them) and before ctest:
#   . tests/hardening/sanitizer_env.sh
# Every finding stops the program with a failure; leaks are reported at exit.
_fw_hardening_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$_fw_hardening_dir/ubsan.supp
export LSAN_OPTIONS=suppressions=$_fw_hardening_dir/lsan.supp:print_suppressions=0
unset _fw_hardening_dir
