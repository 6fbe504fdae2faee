# Runs `knotwise-level generate` on a level of one row with two copies to make: the copies are
# written into the file and said; a second run is refused (the names are taken) and leaves the
# file as the first run wrote it.
file(REMOVE_RECURSE ${OUT})
file(COPY ${ASSETS}/settings DESTINATION ${OUT})
set(level ${OUT}/levels/Level_999.level.json)
file(WRITE ${level} [=[{
  "order": {"key": 9990, "time": 30},
  "voice": "sounds/none.wav",
  "texts": {"English": {"title": "T", "start": "S", "win": "W", "hint": "H", "answer": "A"}},
  "objects": [
    {"name": "Row", "components": [{"type": "GenerateTransform",
      "fields": {"prefab": "Objects/Row/Item", "step": [2, 0, 0], "numberOfGameObjects": 2}}],
     "children": [{"name": "Item", "position": [0, 0], "layer": "Tap"}]}
  ],
  "tree": {"node": "BroadcastMessage.LevelWin"}
}
]=])
execute_process(COMMAND ${TOOL} generate ${level} Objects/Row
                RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE complaints)
if(NOT rc EQUAL 0 OR NOT said STREQUAL "Made Item_2, Item_3 under Objects/Row\n")
  message(FATAL_ERROR "generate failed (${rc}): ${said}${complaints}")
endif()
file(READ ${level} first)
string(FIND "${first}" [=[{"name": "Item_3", "position": [4, 0], "layer": "Tap"}]=] at)
if(at EQUAL -1)
  message(FATAL_ERROR "the copies are not in the file:\n${first}")
endif()
execute_process(COMMAND ${TOOL} generate ${level} Objects/Row
                RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE complaints)
file(READ ${level} second)
if(rc EQUAL 0 OR NOT complaints MATCHES "Item_2 already" OR NOT first STREQUAL second)
  message(FATAL_ERROR "a second run was not refused (${rc}): ${said}${complaints}")
endif()
message(STATUS "generate wrote the row")
