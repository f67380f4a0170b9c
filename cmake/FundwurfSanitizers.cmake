# SPDX-License-Identifier: GPL-3.0-or-later
# FUNDWURF_SANITIZE: builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Any finding stops the program (no recovery), so a test that trips a sanitizer fails. The
# runtime options and the leak suppressions are those of tests/hardening/sanitizer_env.sh; scripts/test
# sources it before building and testing the sanitizer build.
#
# The build optimises with -O1 and keeps line tables only (-g1): enough for the sanitizers' stack
# traces, and far quicker to compile than the -O2 -g of the normal build. The last -O given wins.
# Tests see FUNDWURF_SANITIZE defined, so that the slowest of them can do less work there.
option(FUNDWURF_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(FUNDWURF_SANITIZE)
  set(FUNDWURF_SANITIZE_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${FUNDWURF_SANITIZE_FLAGS} -O1 -g1)
  add_compile_definitions(FUNDWURF_SANITIZE)
  add_link_options(${FUNDWURF_SANITIZE_FLAGS})
endif()
