# Runs the built program as a player would and checks what it prints and how it ends.
#   cmake -DEXE=<knotwise> -DWORK=<scratch folder> -DCASE=<name> -DVERSION=<project version>
#         -DBUILD=<build folder> -DSOURCE=<source folder> -P RunKnotwise.cmake
# The scratch folder is emptied first, so every case starts without saved progress; the program
# runs in it, where there is no data.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures 0)

# Runs the program (`exe`, else EXE) with the environment changes (a list of --unset=X or X=Y)
# and the arguments; sets out (stdout and stderr together) and rc in the caller.
function(run_program exe env)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${exe} ${ARGN} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r TIMEOUT 240)
  set(out "${o}${e}" PARENT_SCOPE)
  set(rc "${r}" PARENT_SCOPE)
  message(STATUS "${exe} ${ARGN} -> ${r}\n${o}${e}")
endfunction()

macro(run env)
  run_program(${EXE} "${env}" ${ARGN})
endmacro()

macro(fail what)
  message(SEND_ERROR "${what}")
  math(EXPR failures "${failures} + 1")
endmacro()

macro(expect_rc want)
  if(NOT "${rc}" STREQUAL "${want}")
    fail("exit code ${rc}, not ${want}")
  endif()
endmacro()

macro(expect_out text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    fail("the output lacks: ${text}")
  endif()
endmacro()

macro(expect_no text)
  string(FIND "${out}" "${text}" at)
  if(NOT at EQUAL -1)
    fail("the output holds: ${text}")
  endif()
endmacro()

set(no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
               --unset=KNOTWISE_LOG_LEVEL --unset=KNOTWISE_PREFS --unset=KNOTWISE_ASSETS)
set(prefs --prefs ${WORK}/preferences.db)

if(CASE STREQUAL "no-display")
  # Started by hand without a display: it says so, plays the levels and ends.
  run("${no_display}" ${prefs})
  expect_rc(0)
  expect_out("knotwise: no display found; playing headless (use --headless to ask for it)\n")
  expect_out("Level_003: won")
  expect_out("knotwise: 40 of 40 level(s) won")
  expect_no("continuing")
  # The console is plain and quiet: the one start-up line without its markup, nothing more.
  expect_out("\n-->There is no duplicated levels<--\n")
  foreach(tag "<b>" "<color" "</")
    expect_no("${tag}")
  endforeach()
  # The one warning a quit may bring: the interstitial's cool-down, started by the last win page,
  # ends with the game.
  string(REPLACE "warning: Cancel cool down interstitial\n" "" out "${out}")
  expect_no("warning:")
  expect_no("CleanLevel")
  expect_no("debug:")

  # Again, asked for: no notice, and the progress of the first run is told.
  run("${no_display}" --headless ${prefs} --log-level debug)
  expect_rc(0)
  expect_no("no display found")
  expect_out("knotwise: continuing: 40 of 40 levels won, 120 stars\n")
  expect_no("has no invoker")

  # The flag wins over the variable.
  run("${no_display};KNOTWISE_LOG_LEVEL=debug" --headless ${prefs} --log-level error)
  expect_rc(0)
  expect_no("debug:")
  expect_no("There is no duplicated levels")
  run("${no_display};KNOTWISE_LOG_LEVEL=Warning" --headless ${prefs})
  expect_no("There is no duplicated levels")
elseif(CASE STREQUAL "unreachable-display")
  # A display that is named but cannot be reached: SDL would draw offscreen, unseen.
  run("${no_display};DISPLAY=:87" ${prefs})
  expect_rc(0)
  expect_out("; playing headless (use --headless to ask for it)\n")
  expect_out("knotwise: 40 of 40 level(s) won")
elseif(CASE STREQUAL "headless-without-sdl")
  # Headless, asked for or for want of a display, the game loads no library of the window's. The
  # dynamic loader names every library it loads (libc among them, so the check is not empty).
  foreach(flag "--headless" "")
    run("${no_display};LD_DEBUG=libs" ${flag} --frames 1 ${prefs})
    expect_rc(1)
    expect_out("Level_001: still running")
    expect_out("libc.so")
    expect_no("libSDL2")
    expect_no("knotwise-desktop")
  endforeach()
elseif(CASE STREQUAL "desktop-module")
  # The window's module is found beside the program and, installed, in ../lib/knotwise; a program
  # without it says so and plays headless, or refuses a screenshot.
  get_filename_component(name ${EXE} NAME)
  file(COPY ${EXE} DESTINATION ${WORK}/alone)
  run_program(${WORK}/alone/${name} "${no_display};DISPLAY=:87" --frames 1 ${prefs})
  expect_rc(1)
  expect_out("knotwise: the desktop window cannot be loaded (knotwise-desktop.so is neither")
  expect_out("; playing headless (use --headless to ask for it)\n")
  expect_out("Level_001: still running")
  run_program(${WORK}/alone/${name} "${no_display}" --screenshot ${WORK}/alone.png --frames 1
              ${prefs})
  expect_rc(1)
  expect_out("knotwise: the desktop window cannot be loaded (")
  expect_out("no --screenshot")

  file(COPY ${EXE} DESTINATION ${WORK}/installed/bin)
  file(COPY ${MODULE} DESTINATION ${WORK}/installed/lib/knotwise)
  run_program(${WORK}/installed/bin/${name} "${no_display}" --screenshot ${WORK}/installed.png
              --frames 1 ${prefs})
  expect_rc(0)
  if(NOT EXISTS ${WORK}/installed.png)
    fail("no screenshot from the installed program")
  endif()
elseif(CASE STREQUAL "help")
  run("${no_display}" --help)
  expect_rc(0)
  foreach(flag "--headless " "--prefs FILE " "--assets DIR " "--frames N " "--screenshot FILE "
               "--log-level LEVEL " "--level ID " "--layout FILE " "--solve " "--now " "--debug "
               "--version " "--help ")
    expect_out("  ${flag}")
  endforeach()
  # The build's version, alone on its line, and nothing started.
  run("${no_display}" --version)
  expect_rc(0)
  if(NOT out STREQUAL "knotwise ${VERSION}\n")
    fail("--version says \"${out}\", not \"knotwise ${VERSION}\"")
  endif()
elseif(CASE STREQUAL "installed")
  # Installed into a prefix of its own and started where there is no data, it plays from the
  # prefix's copy: a level taken out of that copy is not played. --assets still wins.
  set(prefix ${WORK}/prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    fail("cmake --install ended with ${r}:\n${o}${e}")
  endif()
  file(READ ${prefix}/share/applications/knotwise.desktop entry)
  foreach(line "Exec=knotwise\n" "Icon=knotwise\n" "Type=Application\n")
    string(FIND "${entry}" "${line}" at)
    if(at EQUAL -1)
      fail("the menu entry lacks ${line}")
    endif()
  endforeach()
  foreach(f bin/knotwise share/icons/hicolor/256x256/apps/knotwise.png
            share/knotwise/catalog.json share/knotwise/levels/Level_002.level.json)
    if(NOT EXISTS ${prefix}/${f})
      fail("nothing installed at ${f}")
    endif()
  endforeach()
  file(REMOVE ${prefix}/share/knotwise/levels/Level_002.level.json)
  file(GLOB left ${prefix}/share/knotwise/levels/*.level.json)
  list(LENGTH left levels)
  set(EXE ${prefix}/bin/knotwise)
  run("${no_display}" --headless ${prefs})
  expect_rc(0)
  expect_out("knotwise: ${levels} of ${levels} level(s) won")
  expect_no("Level_002:")
  run("${no_display}" --headless ${prefs} --assets ${SOURCE}/assets --level Level_002)
  expect_rc(0)
  expect_out("Level_002: won")
  if(MODULE)
    # The window's module installed with it draws from the installed data too.
    run("${no_display}" --screenshot ${WORK}/installed.png --frames 1 ${prefs})
    expect_rc(0)
    if(NOT EXISTS ${WORK}/installed.png)
      fail("no screenshot from the installed program")
    endif()
  endif()
elseif(CASE STREQUAL "bad-input")
  # Each: the arguments (","-separated, after --prefs), the exit code, a piece of the output.
  set(cases
      "--bogus|2|unknown option --bogus"
      "--headless,stray|2|unknown option stray"
      "--prefs|2|--prefs needs a value"
      "--frames,0|2|--frames takes a positive number"
      "--frames,12y|2|--frames takes a positive number"
      "--frames,99999999999|2|--frames takes a positive number"
      "--log-level|2|--log-level needs a value"
      "--log-level,loud|2|--log-level takes error, warning, info or debug"
      "--now,yesterday|2|--now takes"
      "--headless,--screenshot,x.png|2|do not go together"
      "--solve|2|--solve goes with --screenshot"
      "--layout,x.json|2|--layout goes with --screenshot"
      "--headless,--assets,${WORK}/nothing-here|1|knotwise: cannot start"
      "--headless,--frames,1|1|Level_001: still running"
      "--headless,--frames,1|1|knotwise: not won: Level_001\n")
  foreach(c ${cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 args)
    list(GET parts 1 want)
    list(GET parts 2 text)
    string(REPLACE "," ";" args "${args}")
    run("${no_display}" --prefs ${WORK}/bad.db ${args})
    expect_rc(${want})
    expect_out("${text}")
  endforeach()
  run("${no_display};KNOTWISE_LOG_LEVEL=loud" --headless ${prefs})
  expect_rc(2)
  expect_out("KNOTWISE_LOG_LEVEL takes error, warning, info or debug")
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
