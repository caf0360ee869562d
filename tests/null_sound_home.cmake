# shuangyu_null_sound_home(<var>): sets <var> to a home folder, made in the build tree, whose
# ALSA configuration makes the default output a null device: it takes every sample and plays
# none. ALSA reads its configuration once per process, so a test run with
#   ENVIRONMENT "HOME=${<var>}"
# has a sound output that really plays, on a machine without sound too (the null device is
# part of ALSA's own library).
function(shuangyu_null_sound_home out)
  set(home ${CMAKE_BINARY_DIR}/null-sound-home)
  file(CONFIGURE OUTPUT ${home}/.asoundrc CONTENT "pcm.!default { type null }\n" @ONLY)
  set(${out} ${home} PARENT_SCOPE)
endfunction()
