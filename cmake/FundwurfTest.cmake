# SPDX-License-Identifier: GPL-3.0-or-later
# fundwurf_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [AUTOMOC])
# Adds a GoogleTest executable and registers its cases with CTest. AUTOMOC runs moc over its
# sources, for tests with a Q_OBJECT class of their own (window/testing/opened_urls.h).
# A test that asks for GTest::gtest_main gets fw_test_main instead: the same main with the German
# locale fixed (files/testing/test_main.cpp), so that no test depends on the machine's locale.
if(FUNDWURF_BUILD_TESTS)
  add_library(fw_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/../files/testing/test_main.cpp)
  target_link_libraries(fw_test_main PUBLIC Qt6::Core GTest::gtest)
endif()

function(fundwurf_add_test)
  if(NOT FUNDWURF_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "AUTOMOC" "NAME" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM T_LIBS REPLACE "^GTest::gtest_main$" fw_test_main)
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_AUTOMOC)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
