# Writes the desktop entry at install time, once the prefix is known, so that its Exec line
# names the launcher by its full path: a desktop starts it whatever its session's path holds.
# Expects ORVELT_DESKTOP_TEMPLATE, ORVELT_DESKTOP_OUTPUT, PROJECT_DESCRIPTION and
# ORVELT_BINDIR, ORVELT_DATADIR as GNUInstallDirs gives them.
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${ORVELT_${dir}}")
    set(full_${dir} "${ORVELT_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${ORVELT_${dir}}")
  endif()
endforeach()

# Quoted as the desktop entry rules ask: inside the quotes a backslash escapes " ` $ and
# itself, the file's own string rules then double every backslash, and % stands as %%.
set(exec "${full_BINDIR}/orvelt")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(ORVELT_EXEC "\"${exec}\"")

configure_file("${ORVELT_DESKTOP_TEMPLATE}" "${ORVELT_DESKTOP_OUTPUT}" @ONLY)
file(INSTALL "${ORVELT_DESKTOP_OUTPUT}" DESTINATION "${full_DATADIR}/applications")
