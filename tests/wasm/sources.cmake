# The unit test files the wasm build runs, from tests/unit/.
set(WASM_UNIT_SOURCES
    ${PROJECT_SOURCE_DIR}/tests/unit/app/tick_loop_test.cpp
    )
