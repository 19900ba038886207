# Registers a gtest program as a few ctest tests instead of one per case: each process start
# (and, in the sanitizer build, each exit's leak check) is paid a few times instead of hundreds,
# and `ctest -j` still keeps every core busy. A failing shard names its failing cases in gtest's
# own output.
#
#   tarkvane_add_gtest_shards(<target> SHARDS <n> [ALONE <filter>...] [LABELS <label>...]
#                             [ENVIRONMENT <VAR=value>...] [TIMEOUT <s>])
#
# The shards share the cases out with gtest's own sharding (GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX),
# so every case runs in exactly one shard, new ones included. Each ALONE filter (a gtest filter
# such as Suite.* or Suite.Case) names cases that need a process to themselves: the shards skip
# them and each filter becomes a test of its own, <target>.<filter>.
function(tarkvane_add_gtest_shards target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS;TIMEOUT" "ALONE;LABELS;ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  set(rest "*")
  if(arg_ALONE)
    list(JOIN arg_ALONE ":" alone)
    set(rest "*-${alone}")
  endif()
  math(EXPR last "${arg_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(name ${target}.shard${index})
    add_test(NAME ${name} COMMAND ${target} --gtest_filter=${rest} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT}
      ENVIRONMENT "${arg_ENVIRONMENT};GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
  foreach(filter IN LISTS arg_ALONE)
    string(REPLACE "*" "" shown ${filter})
    string(REGEX REPLACE "\\.$" "" shown ${shown})
    set(name ${target}.${shown})
    add_test(NAME ${name} COMMAND ${target} --gtest_filter=${filter} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # A filter that no longer names a case fails rather than passing on nothing.
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT}
      ENVIRONMENT "${arg_ENVIRONMENT}" FAIL_REGULAR_EXPRESSION "Running 0 tests")
  endforeach()
endfunction()

# Registers each test suite of a gtest program as a test of its own, <name>.<suite> (the name
# is the target's unless given): for programs whose suites need a process each. The suites are
# listed from the program itself when ctest reads the tests, so that a new suite needs no entry
# here; a program that cannot list them shows as the failing test <name>.list. Suites whose
# name matches the EXCLUDE regular expression are left out.
#
#   tarkvane_add_gtest_suites(<target> [NAME <name>] [EXCLUDE <regex>] [LABELS <label>...]
#                             [ENVIRONMENT <VAR=value>...] [TIMEOUT <s>])
function(tarkvane_add_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;NAME;EXCLUDE" "LABELS;ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  if(NOT arg_NAME)
    set(arg_NAME ${target})
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}_suites.cmake)
  file(GENERATE OUTPUT ${script} CONTENT
"include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GTestSuites.cmake]==])
tarkvane_gtest_suite_tests(${arg_NAME} [==[$<TARGET_FILE:${target}>]==] \"${arg_LABELS}\" ${arg_TIMEOUT}
                           [==[${arg_ENVIRONMENT}]==] [==[${PROJECT_SOURCE_DIR}]==] [==[${arg_EXCLUDE}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
