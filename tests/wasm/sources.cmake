# The unit test files the wasm build runs: every file of tests/unit/ that the native unit tests
# compile, less the files below whose subject the web build does not hold, and the tests only it
# can run. A new unit test file runs here unless it is listed below with its reason.
file(GLOB_RECURSE WASM_UNIT_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/tests/unit/*.cpp ${PROJECT_SOURCE_DIR}/tests/wasm/*_test.cpp)
# Files of tests/unit/ left out whole: they do not build for the web, the web build linking no SDL,
# fontconfig or FFmpeg and GoogleTest there having no death tests (they fork).
set(WASM_UNIT_EXCLUDED_FILES
    # SDL's virtual joystick and game controllers: the page reads the Gamepad API instead
    # (tests/wasm/gamepad_state_test.cpp).
    platform/input/sdl_input_source_test.cpp
    # SDL's scancodes and controller buttons mapped: the page maps DOM key codes instead
    # (tests/wasm/dom_key_codes_test.cpp).
    platform/input/input_maps_test.cpp
    # Its BMP fixtures are written through SDL's surfaces.
    platform/image/image_test.cpp
    # The face lookup is the desktop's, through fontconfig and SDL_ttf; and the atlas's cases look
    # for ink in its glyphs, which the page's glyph canvas leaves blank under Node.
    platform/font/font_atlas_test.cpp
    # FFmpeg's filter graph stopped at process exit, seen by a death test; the page plays videos in
    # a <video> element.
    platform/media/filter_graph_test.cpp
    # Its videos are AVIs written and decoded by FFmpeg, and the last case is a death test; the
    # page plays the WebM its data folder holds.
    video/video_texture_test.cpp
    # Signals sent to the process (Ctrl+C, kill), seen by death tests: a page gets no signals.
    platform/core/termination_test.cpp
    )
# A file moved or gone leaves its entry naming nothing: the list must follow it.
foreach(file IN LISTS WASM_UNIT_EXCLUDED_FILES)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/unit/${file})
    message(FATAL_ERROR "tests/wasm/sources.cmake leaves out tests/unit/${file}, which does not exist")
  endif()
endforeach()
list(TRANSFORM WASM_UNIT_EXCLUDED_FILES PREPEND ${PROJECT_SOURCE_DIR}/tests/unit/)
list(REMOVE_ITEM WASM_UNIT_SOURCES ${WASM_UNIT_EXCLUDED_FILES})

# What those tests share: the tests' own support code, as the native unit tests have it, and from
# the tests' library only the parts that need no desktop OpenGL (the recording device and its state
# names, the effect pool filler, the picture comparison); the frame capture, the reference drawer,
# the presented picture's read-back and the benchmarks' game draw with desktop OpenGL.
file(GLOB WASM_UNIT_SUPPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
list(APPEND WASM_UNIT_SUPPORT_SOURCES
    ${PROJECT_SOURCE_DIR}/src/testing/d3d9_names.cpp
    ${PROJECT_SOURCE_DIR}/src/testing/effect_pool_fill.cpp
    ${PROJECT_SOURCE_DIR}/src/testing/picture_difference.cpp
    ${PROJECT_SOURCE_DIR}/src/testing/recording_device.cpp
    )
# Cases of those files the wasm build leaves out, and why.
set(WASM_UNIT_EXCLUDED
    # A window of the page sizes its canvas and sets the page's title: no page around Node.
    QuitQuestion.ABoxThatCannotBeShownLetsTheUserOut
    # GoogleTest's capture of standard output and error does not work on emscripten's streams.
    ObjFile.TriangleGivesItsTextureCoordinateNormalAndOneConsoleLinePerValue
    ObjFile.EdgeCasesOfTheFormat
    ObjFile.RefusedFilesAreNamedWithTheirLineAndKeepNothing
    ObjFile.EveryStatementsFormIsCheckedBeforeAnyValueIsRead
    ObjFile.FileOverTheSizeLimitIsRefusedUnread
    ObjFile.MissingFileIsReportedAndKeepsNothing
    ObjectMapTest.WithoutADeviceTheGridHasNoLinesButItsCellsWork
    InputTest.FailingInitShowsOneBox
    InputTest.JoystickInitFailuresShowTheirBox
    # Standard output sent to a file or a pipe by dup2 (the same capture), and a pipe that fills
    # or loses its reader: the page's console is the browser's, which never blocks or breaks.
    DebugConsole.BannerThenLogContinuesTheLastLineUntilUninit
    DebugConsole.OverlongTextIsCutAt255Characters
    DebugConsole.SecondInitWritesAndOpensNothing
    DebugConsole.FullPipeDropsLinesWithoutWaiting
    DebugConsole.ClosedPipeAnswersFalseAndTheProcessLives
    # The page cannot start a viewer: it names the file in the console instead.
    OpenForViewing.ShellMetacharactersStayOneArgument
    # Opening a FIFO blocks Node's file system.
    ImageDecoders.RefuseHostileAndUnsupportedFilesWithOneLogLineEach
    # The page plays the demo video as the WebM its data folder holds, made at build time.
    DemoSceneTest.TheMarkerRidesAboveTheTankAndLeavingEmptiesTheTables
    )
