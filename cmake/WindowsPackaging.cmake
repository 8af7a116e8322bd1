# The Windows packages of one architecture (`make windows`): a portable zip and an installer
# (.msi, built with wixl) that installs the programs and a Start-menu entry for the window. Both
# hold the programs stripped of their symbols and debugging information. wixl takes the files'
# names relative to the folder it runs in, packaging/ of the build tree.

# One upgrade code for both architectures: an installer replaces any Kestrin installed before it,
# whichever its architecture, so that a machine has one Kestrin in "Apps & features" and one
# Start-menu entry. Never change it: an installer finds the installations to replace by it.
set(KESTRIN_MSI_UPGRADE_CODE 7BB4378A-8BD2-472C-905C-EEFA4095BC62)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(KESTRIN_WINDOWS_ARCH x64)
  set(KESTRIN_MSI_WIN64 yes)
  set(KESTRIN_MSI_PROGRAM_FILES ProgramFiles64Folder)
else()
  set(KESTRIN_WINDOWS_ARCH x86)
  set(KESTRIN_MSI_WIN64 no)
  set(KESTRIN_MSI_PROGRAM_FILES ProgramFilesFolder)
endif()

# Windows Installer compares only the first three fields of a product version (the first two up
# to 255, the third up to 65535). The project's fourth field is folded into the third, so that
# every release differs in what is compared: 3.1.0.7 installs as 3.1.7, 1.2.3.14 as 1.2.3014.
set(msi_tweak ${PROJECT_VERSION_TWEAK})
if(msi_tweak STREQUAL "")
  set(msi_tweak 0)
endif()
math(EXPR msi_build "${PROJECT_VERSION_PATCH} * 1000 + ${msi_tweak}")
if(PROJECT_VERSION_MAJOR GREATER 255 OR PROJECT_VERSION_MINOR GREATER 255
   OR msi_tweak GREATER 999 OR msi_build GREATER 65535)
  message(FATAL_ERROR "${PROJECT_VERSION} does not fold into an installer version")
endif()
set(KESTRIN_MSI_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${msi_build})

# A component's code stays with its file and architecture across versions; the two
# architectures' files are different components (they install to different folders).
function(kestrin_msi_component_guid variable file)
  string(UUID guid NAMESPACE ${KESTRIN_MSI_UPGRADE_CODE} NAME "${KESTRIN_WINDOWS_ARCH}/${file}"
         TYPE SHA1 UPPER)
  set(${variable} ${guid} PARENT_SCOPE)
endfunction()

set(KESTRIN_WINDOWS_PACKAGE Kestrin-${PROJECT_VERSION}-${KESTRIN_WINDOWS_ARCH})
set(KESTRIN_WINDOWS_RESOURCES ${PROJECT_SOURCE_DIR}/resources/windows)
set(stage ${PROJECT_BINARY_DIR}/packaging/${KESTRIN_WINDOWS_PACKAGE})

# The window joins the packages once its target exists; the batch program is always there.
set(KESTRIN_WINDOWS_PROGRAMS kestrin-batch)
if(TARGET Kestrin)
  list(PREPEND KESTRIN_WINDOWS_PROGRAMS Kestrin)
endif()

# One component per file, with the file as its key path (per machine, as the package is).
# kestrin_msi_component(<file> [<more XML>]) appends it to KESTRIN_MSI_COMPONENTS and its
# reference to KESTRIN_MSI_COMPONENT_REFS.
set(KESTRIN_MSI_COMPONENTS "")
set(KESTRIN_MSI_COMPONENT_REFS "")
macro(kestrin_msi_component file)
  kestrin_msi_component_guid(guid ${file})
  string(APPEND KESTRIN_MSI_COMPONENTS
         "          <Component Id=\"${file}\" Guid=\"${guid}\" Win64=\"${KESTRIN_MSI_WIN64}\">\n"
         "            <File Id=\"${file}\" Name=\"${file}\" KeyPath=\"yes\"\n"
         "                  Source=\"${KESTRIN_WINDOWS_PACKAGE}/${file}\" />\n"
         "${ARGN}"
         "          </Component>\n")
  string(APPEND KESTRIN_MSI_COMPONENT_REFS "      <ComponentRef Id=\"${file}\" />\n")
endmacro()

# The Start-menu entry belongs to the window's component: it comes and goes with Kestrin.exe,
# and needs no key path of its own (a per-user registry value would be the usual one, wrong in a
# per-machine package).
set(KESTRIN_MSI_SHORTCUT [=[
            <Shortcut Id="KestrinShortcut" Directory="ProgramMenuFolder" Name="Kestrin Calculater"
                      Description="Volts, watts, ohms and amperes" Target="[#Kestrin.exe]"
                      WorkingDirectory="INSTALLDIR" />
]=])

set(staged)
foreach(program IN LISTS KESTRIN_WINDOWS_PROGRAMS)
  set(file ${stage}/${program}.exe)
  add_custom_command(OUTPUT ${file}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
                     COMMAND ${CMAKE_STRIP} --strip-all -o ${file} $<TARGET_FILE:${program}>
                     DEPENDS ${program} VERBATIM)
  list(APPEND staged ${file})
  if(program STREQUAL "Kestrin")
    kestrin_msi_component(${program}.exe "${KESTRIN_MSI_SHORTCUT}")
  else()
    kestrin_msi_component(${program}.exe)
  endif()
endforeach()
set(licence ${stage}/LICENSE.txt)
add_custom_command(OUTPUT ${licence}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${licence}
                   DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE VERBATIM)
list(APPEND staged ${licence})
kestrin_msi_component(LICENSE.txt)

# The installer's icon in "Apps & features".
set(icon ${PROJECT_BINARY_DIR}/packaging/kestrin.ico)
add_custom_command(OUTPUT ${icon}
                   COMMAND ${CMAKE_COMMAND} -E copy ${KESTRIN_WINDOWS_RESOURCES}/kestrin.ico ${icon}
                   DEPENDS ${KESTRIN_WINDOWS_RESOURCES}/kestrin.ico VERBATIM)

set(wxs ${PROJECT_BINARY_DIR}/packaging/Kestrin.wxs)
configure_file(${KESTRIN_WINDOWS_RESOURCES}/Kestrin.wxs.in ${wxs} @ONLY)

set(KESTRIN_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${KESTRIN_WINDOWS_PACKAGE}.zip)
set(KESTRIN_WINDOWS_MSI ${PROJECT_BINARY_DIR}/${KESTRIN_WINDOWS_PACKAGE}.msi)
add_custom_command(OUTPUT ${KESTRIN_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${KESTRIN_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E tar cf ${KESTRIN_WINDOWS_ZIP} --format=zip
                           ${KESTRIN_WINDOWS_PACKAGE}
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
                   DEPENDS ${staged} VERBATIM)
# Debian's wixl and msitools packages (make windows installs them); cmake/msi/finish_msi.py then
# adds what wixl leaves out: the files' versions, and a rebuild replacing its own version.
find_program(KESTRIN_WIXL wixl REQUIRED)
find_program(KESTRIN_MSIBUILD msibuild REQUIRED)
find_program(KESTRIN_MSIINFO msiinfo REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(unfinished ${PROJECT_BINARY_DIR}/packaging/${KESTRIN_WINDOWS_PACKAGE}.unfinished.msi)
set(finish ${PROJECT_SOURCE_DIR}/cmake/msi/finish_msi.py)
add_custom_command(OUTPUT ${KESTRIN_WINDOWS_MSI}
                   COMMAND ${KESTRIN_WIXL} --arch ${KESTRIN_WINDOWS_ARCH} -o ${unfinished} ${wxs}
                   COMMAND ${Python3_EXECUTABLE} ${finish} ${unfinished} ${stage}
                   COMMAND ${CMAKE_COMMAND} -E rename ${unfinished} ${KESTRIN_WINDOWS_MSI}
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
                   DEPENDS ${staged} ${icon} ${wxs} ${finish} VERBATIM)
add_custom_target(windows_packages ALL DEPENDS ${KESTRIN_WINDOWS_ZIP} ${KESTRIN_WINDOWS_MSI})
