# The Windows programs' version resources, all from the project's version and names, and the program's icon.
# ro_windows_resource(TARGET DESCRIPTION) gives TARGET's .exe its version information and, where the build draws
# pictures (Render_Icon), the program's icon.
# SPDX-License-Identifier: LicenseRef-RO40210
math(EXPR RO_VERSION_MINOR_NUMBER "${PROJECT_VERSION_MINOR} + 0")
set(RO_FILE_VERSION "${PROJECT_VERSION_MAJOR},${RO_VERSION_MINOR_NUMBER},0,0")
set(RO_PRODUCT_NAME "RO40210 configurator")
set(RO_COMPANY_NAME "Korvane")
set(RO_WINDOWS_ICON "")
if(TARGET Render_Icon)
  set(RO_WINDOWS_ICON ${CMAKE_BINARY_DIR}/generated/program.ico)
  add_custom_command(OUTPUT ${RO_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:Render_Icon>
            ${CMAKE_SOURCE_DIR}/src/ui/widgets/icons/program.svg ${RO_WINDOWS_ICON} 16 24 32 48 64 256
    DEPENDS Render_Icon ${CMAKE_SOURCE_DIR}/src/ui/widgets/icons/program.svg VERBATIM)
  add_custom_target(windows_icon DEPENDS ${RO_WINDOWS_ICON})
endif()

function(ro_windows_resource target description)
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  set(icon_line "")
  if(RO_WINDOWS_ICON)
    set(icon_line "1 ICON \"${RO_WINDOWS_ICON}\"")
  endif()
  file(CONFIGURE OUTPUT ${rc} CONTENT [[
#include <winver.h>
@icon_line@
1 VERSIONINFO
FILEVERSION @RO_FILE_VERSION@
PRODUCTVERSION @RO_FILE_VERSION@
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "CompanyName", "@RO_COMPANY_NAME@"
      VALUE "FileDescription", "@description@"
      VALUE "FileVersion", "@PROJECT_VERSION@"
      VALUE "InternalName", "@target@"
      VALUE "OriginalFilename", "@target@.exe"
      VALUE "ProductName", "@RO_PRODUCT_NAME@"
      VALUE "ProductVersion", "@PROJECT_VERSION@"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
]] @ONLY)
  target_sources(${target} PRIVATE ${rc})
  if(RO_WINDOWS_ICON)
    set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${RO_WINDOWS_ICON})
    add_dependencies(${target} windows_icon)
  endif()
endfunction()
