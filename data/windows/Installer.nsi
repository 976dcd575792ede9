; The Windows installer of the game, made by makensis (Debian's nsis) from the files the zip holds:
;   makensis -DVERSION=1.0.0 -DOUTFILE=... -DICON=... -DINSTALL_FILES=... -DUNINSTALL_FILES=... Installer.nsi
; (cmake/Windows.cmake gives the values). It installs for the current user without administrator rights,
; into %LOCALAPPDATA%\Programs\Dunmor, or with /AllUsers, run as administrator, for every user into
; Program Files. Silent with /S; /D=FOLDER (last, unquoted) chooses the folder. An install over an earlier
; one first removes what the earlier one installed; the uninstaller removes what it installed and nothing
; a player added.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dunmor"
!define PUBLISHER "Dunmor developers"

Name "Dunmor ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Dunmor"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Dunmor"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Dunmor ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Dunmor"
!define MUI_FINISHPAGE_RUN_FUNCTION startGame
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; /AllUsers installs for every user: the Start menu, the registry and the default folder follow it. A folder
; given with /D= stays; otherwise the folder of an earlier install of the same kind, or the kind's default.
Var allUsers
Var folderGiven

Function .onInit
  StrCpy $folderGiven "no"
  ${If} $INSTDIR != "$LOCALAPPDATA\Programs\Dunmor"
    StrCpy $folderGiven "yes"
  ${EndIf}
  StrCpy $allUsers "no"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "Installing Dunmor for all users needs an administrator: start the setup as administrator." /SD IDOK
      SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    StrCpy $allUsers "yes"
    SetShellVarContext all
  ${EndIf}
  ${If} $folderGiven == "no"
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${ElseIf} $allUsers == "yes"
      StrCpy $INSTDIR "$PROGRAMFILES64\Dunmor"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function startGame
  SetOutPath "$INSTDIR\bin"
  Exec '"$INSTDIR\bin\dunmor.exe"'
FunctionEnd

; An earlier install of the same kind (for this user, or for all) is uninstalled first, in its own folder,
; so that none of its files stays behind when this version no longer ships them.
Function removeEarlierInstall
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}
FunctionEnd

Section "Dunmor"
  Call removeEarlierInstall
  !include "${INSTALL_FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Shortcuts start in bin, where the game looks for ..\Levels, ..\Models and ..\Textures.
  SetOutPath "$INSTDIR\bin"
  CreateDirectory "$SMPROGRAMS\Dunmor"
  CreateShortcut "$SMPROGRAMS\Dunmor\Dunmor.lnk" "$INSTDIR\bin\dunmor.exe" "" "$INSTDIR\bin\dunmor.exe" 0
  CreateShortcut "$SMPROGRAMS\Dunmor\Dunmor demo replay.lnk" "$INSTDIR\bin\dunmor-demo.exe" \
    "play ..\Demos\castles.dmo" "$INSTDIR\bin\dunmor.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Dunmor"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\dunmor.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller is of the kind its install was: for all users when the machine's list names its folder.
Function un.onInit
  SetShellVarContext current
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "Dunmor was installed for all users: removing it needs an administrator." /SD IDOK
      SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Dunmor\Dunmor.lnk"
  Delete "$SMPROGRAMS\Dunmor\Dunmor demo replay.lnk"
  RMDir "$SMPROGRAMS\Dunmor"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
