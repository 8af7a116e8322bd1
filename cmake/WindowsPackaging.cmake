# The Windows packages of one architecture (`make windows`): a portable zip and an installer
# (.msi, built with wixl) that installs the programs and a Start-menu entry for the
# window. Both hold the programs stripped of their symbols and debugging information. wixl takes the files'
# names relative to the folder it runs in, packaging/ of the build tree.

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(KESTRIN_WINDOWS_ARCH x64)
  set(KESTRIN_MSI_PLATFORM x64)
  set(KESTRIN_MSI_WIN64 yes)
  set(KESTRIN_MSI_PROGRAM_FILES ProgramFiles64Folder)
  # Fixed for every version of one architecture, so that an installer replaces an older one.
  set(KESTRIN_MSI_UPGRADE_CODE 7BB4378A-8BD2-472C-905C-EEFA4095BC62)
  set(KESTRIN_MSI_PROGRAMS_GUID 5A759449-AB9E-4E4E-83A5-1751D8231110)
  set(KESTRIN_MSI_MENU_GUID E0C61939-A5C3-48CF-898E-763BE725BC5E)
else()
  set(KESTRIN_WINDOWS_ARCH x86)
  set(KESTRIN_MSI_PLATFORM x86)
  set(KESTRIN_MSI_WIN64 no)
  set(KESTRIN_MSI_PROGRAM_FILES ProgramFilesFolder)
  set(KESTRIN_MSI_UPGRADE_CODE 13E93DF2-A06D-4D87-8EB0-2E518A993FE3)
  set(KESTRIN_MSI_PROGRAMS_GUID 8A92EE96-4129-4437-A304-C7630720065B)
  set(KESTRIN_MSI_MENU_GUID C4F1C900-B55D-49D5-8A62-C5473FB4F43C)
endif()
set(KESTRIN_WINDOWS_PACKAGE Kestrin-${PROJECT_VERSION}-${KESTRIN_WINDOWS_ARCH})
set(KESTRIN_WINDOWS_RESOURCES ${PROJECT_SOURCE_DIR}/resources/windows)
set(stage ${PROJECT_BINARY_DIR}/packaging/${KESTRIN_WINDOWS_PACKAGE})

# The window joins the packages once its target exists; the batch program is always there.
set(KESTRIN_WINDOWS_PROGRAMS kestrin-batch)
if(TARGET Kestrin)
  list(PREPEND KESTRIN_WINDOWS_PROGRAMS Kestrin)
endif()

set(staged)
set(KESTRIN_MSI_FILES "")
foreach(program IN LISTS KESTRIN_WINDOWS_PROGRAMS)
  set(file ${stage}/${program}.exe)
  add_custom_command(OUTPUT ${file}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
                     COMMAND ${CMAKE_STRIP} --strip-all -o ${file} $<TARGET_FILE:${program}>
                     DEPENDS ${program} VERBATIM)
  list(APPEND staged ${file})
  string(APPEND KESTRIN_MSI_FILES
         "            <File Id=\"${program}.exe\" Name=\"${program}.exe\" Source=\"${KESTRIN_WINDOWS_PACKAGE}/${program}.exe\" />\n")
endforeach()
set(licence ${stage}/LICENSE.txt)
add_custom_command(OUTPUT ${licence}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${licence}
                   DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE VERBATIM)
list(APPEND staged ${licence})
string(APPEND KESTRIN_MSI_FILES
       "            <File Id=\"LICENSE.txt\" Name=\"LICENSE.txt\" Source=\"${KESTRIN_WINDOWS_PACKAGE}/LICENSE.txt\" />")

# The installer's icon in "Apps & features".
set(icon ${PROJECT_BINARY_DIR}/packaging/kestrin.ico)
add_custom_command(OUTPUT ${icon}
                   COMMAND ${CMAKE_COMMAND} -E copy ${KESTRIN_WINDOWS_RESOURCES}/kestrin.ico ${icon}
                   DEPENDS ${KESTRIN_WINDOWS_RESOURCES}/kestrin.ico VERBATIM)

set(KESTRIN_MSI_MENU "")
set(KESTRIN_MSI_MENU_REF "")
if(TARGET Kestrin)
  set(KESTRIN_MSI_MENU [=[
      <Directory Id="ProgramMenuFolder">
        <Component Id="MenuEntry" Guid="@KESTRIN_MSI_MENU_GUID@" Win64="@KESTRIN_MSI_WIN64@">
          <Shortcut Id="KestrinShortcut" Name="Kestrin Calculater"
                    Description="Volts, watts, ohms and amperes" Target="[INSTALLDIR]Kestrin.exe"
                    WorkingDirectory="INSTALLDIR" />
          <RegistryValue Root="HKCU" Key="Software\Kestrin" Name="MenuEntry" Type="integer"
                         Value="1" KeyPath="yes" />
        </Component>
      </Directory>]=])
  string(CONFIGURE "${KESTRIN_MSI_MENU}" KESTRIN_MSI_MENU @ONLY)
  set(KESTRIN_MSI_MENU_REF "      <ComponentRef Id=\"MenuEntry\" />")
endif()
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
find_program(KESTRIN_WIXL wixl REQUIRED)  # Debian's wixl package (make windows installs it)
add_custom_command(OUTPUT ${KESTRIN_WINDOWS_MSI}
                   COMMAND ${KESTRIN_WIXL} --arch ${KESTRIN_MSI_PLATFORM} -o ${KESTRIN_WINDOWS_MSI}
                           ${wxs}
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
                   DEPENDS ${staged} ${icon} ${wxs} VERBATIM)
add_custom_target(windows_packages ALL DEPENDS ${KESTRIN_WINDOWS_ZIP} ${KESTRIN_WINDOWS_MSI})
