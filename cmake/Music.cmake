# The game's music is rendered by our own composer at build time into the
# build tree, once per change of the renderer, and installed beside the game.
set(TARROWEN_MUSIC_TRACKS
  music_stone_1 music_stone_2 music_bronze_1 music_bronze_2 music_classical_1 music_classical_2
  music_medieval_1 music_medieval_2 music_renaissance_1 music_renaissance_2 music_industrial_1
  music_industrial_2 music_modern_1 music_modern_2 music_digital_1 music_digital_2 music_cyber_1
  music_cyber_2 music_stellar_1 music_stellar_2)
set(music_dir ${PROJECT_BINARY_DIR}/music)
list(TRANSFORM TARROWEN_MUSIC_TRACKS PREPEND ${music_dir}/ OUTPUT_VARIABLE music_files)
list(TRANSFORM music_files APPEND .wav)
add_custom_command(
  OUTPUT ${music_files}
  COMMAND write_tones --music ${music_dir}
  DEPENDS write_tones
  COMMENT "Rendering the music"
  VERBATIM)
add_custom_target(music ALL DEPENDS ${music_files})
# The player's tests load the rendered tracks.
add_dependencies(tarrowen_audio_tests music)

install(TARGETS tarrowen RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION bin/assets)
install(FILES ${music_files} DESTINATION bin/assets/audio/music)
