# Unity builds: a target's sources compiled sixteen at a time as one file, so the headers they
# share (the standard library, GoogleTest, the engine's own) are read once a batch rather than once
# a source. The batch files name their sources from the repository root, not by absolute path as
# CMake's own batches do, so every clone compiles the same text and the compiler cache gives one
# clone's objects to the next.
option(TARKVANE_UNITY_BUILD "Compile the larger targets in batches of sources" OFF)
set(TARKVANE_UNITY_BATCH 16)

# Writes the batch files into BATCHES (a file is rewritten only when its text changes).
function(tarkvane_write_batches target sources batches)
  set(written)
  set(text "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL TARKVANE_UNITY_BATCH)
      tarkvane_write_batch(${target} ${index} "${text}" written)
      set(text "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    tarkvane_write_batch(${target} ${index} "${text}" written)
  endif()
  set(${batches} ${written} PARENT_SCOPE)
endfunction()

# Writes batch INDEX of TARGET with the includes TEXT and appends its path to the list LIST.
function(tarkvane_write_batch target index text list)
  set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
  file(CONFIGURE OUTPUT ${batch} CONTENT "// Generated: sources of ${target} compiled as one.\n${text}")
  set(${list} ${${list}} ${batch} PARENT_SCOPE)
endfunction()

# Compiles TARGET's C++ sources in batches when unity builds are on. Call it from the directory
# that made the target, as the sources' properties are that directory's.
function(tarkvane_unity target)
  if(NOT TARKVANE_UNITY_BUILD)
    return()
  endif()
  get_target_property(listed ${target} SOURCES)
  set(sources)
  foreach(source IN LISTS listed)
    if(source MATCHES "\\.cpp$")
      get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND sources ${absolute})
    endif()
  endforeach()
  tarkvane_write_batches(${target} "${sources}" batches)
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
