# nightcast_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [ENVIRONMENT <VAR=value...>])
#
# Builds a QtTest executable and registers it with CTest. Every test runs through test-env.sh, which gives
# it a fresh temporary HOME and XDG folders (removed afterwards), the offscreen platform, a UTF-8 locale and
# UTC, so no test reads or writes a real user's settings, and finds the resource bundles in the build tree.
#
# NIGHTCAST_TEST_ENV_SCRIPT is the wrapper with its first arguments: the build tree's share/ as a data folder.
set(NIGHTCAST_TEST_ENV_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test-env.sh --data-dir ${NIGHTCAST_BUILD_DATA_ROOT})

function(nightcast_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    nightcast_target_defaults(${name})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    add_test(NAME ${name} COMMAND ${NIGHTCAST_TEST_ENV_SCRIPT} ${ARG_ENVIRONMENT} -- $<TARGET_FILE:${name}>)
endfunction()
