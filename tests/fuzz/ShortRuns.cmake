# Each fuzzer runs briefly on its seeds as part of the tests. The fuzzers are built by clang in their
# own build (the fuzz preset, which ./dev test builds first); a build without it skips these.
set(ROADKIOSK_FUZZ_BUILD_DIR "${PROJECT_SOURCE_DIR}/build/fuzz" CACHE PATH
    "The build of the fuzz preset, whose fuzzers the tests run briefly")
foreach(fuzzer record_rule picture)
    add_test(NAME Fuzzer.${fuzzer}.ShortRunOnTheSeeds
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-fuzzer.sh --fresh ${fuzzer} 10
                     ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${fuzzer} ${ROADKIOSK_FUZZ_BUILD_DIR})
    set_tests_properties(Fuzzer.${fuzzer}.ShortRunOnTheSeeds PROPERTIES SKIP_RETURN_CODE 200 TIMEOUT 120)
endforeach()
