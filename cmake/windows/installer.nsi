; The installer of qmpan for Windows (cmake/windows/package.cmake runs it):
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0 -DOUTFILE=<setup.exe> -DFILES=<lists> installer.nsi
; FILES defines the macros InstallFiles and RemoveFiles, which put each file
; of the package in place and take it away again. Silent: setup.exe /S /D=<folder>
; A 64-bit installer for 64-bit programs (the 32-bit one would need a
; 32-bit wine to be tried here).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "${FILES}"

!define PRODUCT "澄衡阁国学排盘系统"
!define SHORTCUT "$SMPROGRAMS\澄衡阁排盘.lnk"
!define REGISTRY "Software\qmpan"
!define UNINSTALL_REGISTRY "Software\Microsoft\Windows\CurrentVersion\Uninstall\qmpan"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\qmpan"
InstallDirRegKey HKLM "${REGISTRY}" "InstallDir"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "© 2026 澄衡阁"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\qmpan.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "qmpan"
  !insertmacro InstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateShortcut "${SHORTCUT}" "$INSTDIR\qmpan.exe" "" "$INSTDIR\qmpan.exe" 0

  WriteRegStr HKLM "${REGISTRY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_REGISTRY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_REGISTRY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_REGISTRY}" "DisplayIcon" "$INSTDIR\qmpan.exe"
  WriteRegStr HKLM "${UNINSTALL_REGISTRY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_REGISTRY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_REGISTRY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_REGISTRY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_REGISTRY}" "NoRepair" 1
SectionEnd

; Takes away what the installer put there and nothing else: the user's case
; library and settings stay, and so does anything else in the folder.
Section "Uninstall"
  SetShellVarContext all
  Delete "${SHORTCUT}"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_REGISTRY}"
  DeleteRegKey HKLM "${REGISTRY}"
SectionEnd
