# SPDX-License-Identifier: LicenseRef-RO40210
; The Windows setup of the RO40210 configurator: makensis -DVERSION=... -DSTAGE=... -DOUT=... -DICON=...
; -DSIZE_KB=... -DFILES=... -DUNFILES=... RO40210.nsi (packaging/windows/build_installer.sh gives them).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PRODUCT "RO40210 configurator"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RO40210"

!include "MUI2.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\RO40210"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tessel_NMEA0183.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start the configurator"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Install"
  SetShellVarContext all
  SetRegView 64
  !include "${FILES}"
  ; The program keeps its workspace in %LOCALAPPDATA%\RO40210 when it finds this mark beside it.
  FileOpen $0 "$INSTDIR\installed-by-setup" w
  FileClose $0
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The shortcut and the finish page's start take the output folder as the program's working folder.
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\RO40210"
  CreateShortcut "$SMPROGRAMS\RO40210\${PRODUCT}.lnk" "$INSTDIR\Tessel_NMEA0183.exe" "" "$INSTDIR\Tessel_NMEA0183.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Korvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tessel_NMEA0183.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the setup put there: the user's workspace (in %LOCALAPPDATA%) stays.
Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  !include "${UNFILES}"
  Delete "$INSTDIR\installed-by-setup"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\RO40210\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\RO40210"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
