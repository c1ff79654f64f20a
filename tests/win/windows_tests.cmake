# The suites on Windows. The Unix settings file and lock have suites of their
# own that do not apply here; the Windows platform layer (registry, code page,
# named mutex, ending at once) has its own suite instead.
list(FILTER COOKIORA_SUITES EXCLUDE REGEX "/tst_(settings_store|instance_lock)\\.cpp$")
list(APPEND COOKIORA_SUITES ${CMAKE_CURRENT_SOURCE_DIR}/win/tst_windows_platform.cpp)

# Loaded by the Windows suite to see whether ending at once runs any DLL's
# process-exit code.
add_library(exit_witness SHARED win/exit_witness.cpp)
set_target_properties(exit_witness PROPERTIES PREFIX "")

# The end-to-end check's window of the program: lists top-level windows and
# their styles, reads registry values as bytes, closes a window.
add_executable(win_probe win/win_probe.cpp)

list(APPEND COOKIORA_SUITE_ENV "WINEQT_QPA_PLATFORM=offscreen" "LANG=en_US.UTF-8"
  "LC_ALL=en_US.UTF-8")
if(CMAKE_CROSSCOMPILING)
  # Under Wine: QT_* variables do not reach Windows programs but WINEQT_* do,
  # the offscreen platform needs a font folder, and the DLLs are found on
  # WINEPATH, straight from the SDK and the compiler.
  get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
  set(wine_path)
  foreach(dir ${qt_prefix}/bin ${COOKIORA_MINGW_RUNTIME_DIRS})
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND wine_path "${dir}")
  endforeach()
  list(JOIN wine_path "\\;" wine_path)
  list(APPEND COOKIORA_SUITE_ENV "WINEPATH=${wine_path}" "WINEDEBUG=-all" "WINEQT_FORCE_STDERR_LOGGING=1"
    "WINEQT_QPA_FONTDIR=Z:\\usr\\share\\fonts\\truetype\\dejavu")
  # The settings store once more under a double-byte ANSI code page (932,
  # Japanese): Wine takes the code page from the locale, made here for the run.
  add_test(NAME tst_windows_platform_cp932
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win/in_locale.sh ja_JP UTF-8
      ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:tst_windows_platform>)
  set_tests_properties(tst_windows_platform_cp932 PROPERTIES
    ENVIRONMENT "${COOKIORA_SUITE_ENV};COOKIORA_ANSI_CODE_PAGE=932" TIMEOUT 120)
endif()

