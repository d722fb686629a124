; The Windows installer. By default it installs for the current user, under
; %LOCALAPPDATA%\Programs\Zelvora, and needs no administrator rights; with
; /ALLUSERS it installs for every user under Program Files, which needs them.
; It adds a Start-menu shortcut and the entry in the list of installed
; programs, and writes an uninstaller that removes all of it. /S runs either
; silently.
;
; make_packages.py passes the defines: VERSION, VERSION_QUAD, PUBLISHER,
; HOME_PAGE, ICON, INSTALLED_KB, OUTFILE and PROGRAMS, an include file with
; the macros InstallPrograms and RemovePrograms for the Windows programs.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include FileFunc.nsh
!include LogicLib.nsh
!include "${PROGRAMS}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvora"
!define USER_PROGRAMS "$LOCALAPPDATA\Programs"
!define ERROR_ELEVATION_REQUIRED 740

Name "Zelvora"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "${USER_PROGRAMS}\Zelvora"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Zelvora"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Zelvora ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "(c) ${PUBLISHER}"

Var AllUsers

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Ends the run unless the user has administrator rights.
!macro RequireAdministrator
  UserInfo::GetAccountType
  Pop $1
  ${If} $1 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "Zelvora for all users needs administrator rights." /SD IDOK
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
!macroend

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    !insertmacro RequireAdministrator
    ; A directory given with /D stays; the per-user default does not.
    ${If} $INSTDIR == "${USER_PROGRAMS}\Zelvora"
      StrCpy $INSTDIR "$PROGRAMFILES\Zelvora"
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  !insertmacro InstallPrograms
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Zelvora.lnk" "$INSTDIR\zelvora.exe"
  ; SHCTX is HKLM for all users, HKCU otherwise.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zelvora"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelvora.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The installation is for all users when the machine-wide entry names the
; directory the uninstaller runs from.
Function un.onInit
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    !insertmacro RequireAdministrator
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro RemovePrograms
  ; This is a copy of the uninstaller, started by the one in $INSTDIR, which
  ; may not have ended yet: try for up to ten seconds, then leave it to be
  ; deleted at the next restart.
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 >= 100
      Delete /REBOOTOK "$INSTDIR\uninstall.exe"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Loop}
  RMDir /REBOOTOK "$INSTDIR"
  ; The per-user programs folder goes too if this was all it held.
  ${If} $AllUsers != 1
    RMDir "${USER_PROGRAMS}"
  ${EndIf}
  Delete "$SMPROGRAMS\Zelvora.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
