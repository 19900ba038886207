# Read by ctest (through the TEST_INCLUDE_FILES of tarkvane_add_gtest_suites): lists the suites of
# a gtest program and adds one test per suite, but those whose name matches `exclude`.
function(tarkvane_gtest_suite_tests target program labels timeout environment directory exclude)
  execute_process(COMMAND ${program} --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    add_test(${target}.list ${program} --gtest_list_tests)
    return()
  endif()
  # A suite starts its line, as "Suite." or "Prefix/Suite.  # TypeParam = ..."; its cases are
  # indented below it.
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ ]+)\\.(  #.*)?$")
      continue()
    endif()
    set(suite ${CMAKE_MATCH_1})
    if(exclude AND suite MATCHES "${exclude}")
      continue()
    endif()
    set(name ${target}.${suite})
    add_test(${name} ${program} --gtest_filter=${suite}.*)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
                         ENVIRONMENT "${environment}" WORKING_DIRECTORY "${directory}")
  endforeach()
endfunction()
