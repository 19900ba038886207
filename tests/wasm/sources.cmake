# The unit test files the wasm build runs, from tests/unit/, and the tests only it can run.
set(WASM_UNIT_SOURCES
    ${PROJECT_SOURCE_DIR}/tests/wasm/dom_key_codes_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/wasm/gamepad_state_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/app/application_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/app/launch_options_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/app/session_replay_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/app/tick_loop_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/app/tick_stats_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/debug/debug_text_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/debug/frame_time_graph_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/effects/effect_pool_fill_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/effects/effect_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/effects/smoke_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/effects/view_sprites_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/game/game_objects_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/game/object_map_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/game/play_scene_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/input/input_framework_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/input/input_gamepad_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/input/input_keyboard_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/input/input_mouse_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/input/xbox_controller_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/math/vector3_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/model/obj_file_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/core/decimal_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/core/utf8_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/gfx/d3dx_math_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/font/text_layout_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/fs/data_root_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/fs/path_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/fs/split_path_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/gfx/es_primitives_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/gfx/fvf_layout_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/gfx/immediate_geometry_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/gfx/texture_conversion_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/image/image_decoders_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/image/sample_assets_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/media/webm_size_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/session/session_file_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/window/message_box_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/platform/xfile/x_mesh_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/buffers_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/camera_light_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/color_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/material_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/matrix_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/mesh3d_object_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/renderer_dx9_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/rendering_order_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/texture_readers_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/texture_registry_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/render/texturedx9_interface_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/scene/demo_scene_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/scene/player_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/scene/scene_manager_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/testing/picture_difference_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/world/field_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/world/mesh_field_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/world/title_world_test.cpp
    )
# What those tests share: the scripted input, and from the tests' library only the parts that
# need no desktop OpenGL (the recording device, the effect pool filler, the picture comparison).
set(WASM_UNIT_SUPPORT_SOURCES
    ${PROJECT_SOURCE_DIR}/tests/support/scripted_input_source.cpp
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
    # Opening a FIFO blocks Node's file system.
    ImageDecoders.RefuseHostileAndUnsupportedFilesWithOneLogLineEach
    # The page plays the demo video as the WebM its data folder holds, made at build time.
    DemoSceneTest.TheMarkerRidesAboveTheTankAndLeavingEmptiesTheTables
    )
