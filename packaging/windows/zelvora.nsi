; The Windows installer. By default it installs for the current user, under
; %LOCALAPPDATA%\Programs\Zelvora, and needs no administrator rights; with
; /ALLUSERS it installs for every user under Program Files, which needs them.
; It installs the programs and the licence, adds a Start-menu shortcut, the
; entry in the list of installed programs and, if chosen (the default for a
; per-user install), zelvora-cli's folder on the user's PATH; it writes an
; uninstaller that removes all of it. /S runs either silently.
;
; The installer speaks English, Ukrainian or Russian, whichever is the
; system's UI language (English for any other); the programs themselves stay
; as they are.
;
; make_packages.py passes the defines: VERSION, VERSION_QUAD, PUBLISHER,
; HOME_PAGE, ICON, LICENSE (the licence's text), OUTFILE and FILES, an
; include file with the macros InstallFiles and RemoveFiles for the
; installed files.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
; The files' times in the installer are their times on disk, which differ
; between two builds of the same commit.
SetDateSave off

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include WinMessages.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvora"
!define ENVIRONMENT_KEY "Environment"
!define USER_PROGRAMS "$LOCALAPPDATA\Programs"
!define ERROR_ELEVATION_REQUIRED 740

Name "Zelvora"
OutFile "${OUTFILE}"
InstallDir "${USER_PROGRAMS}\Zelvora"
BrandingText "Zelvora ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

; The licence asks for nothing to be accepted: its page is a notice with a
; Next button.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNotice)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zelvora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunZelvora)"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system whose UI language is none of
; them.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Ukrainian"
!insertmacro MUI_LANGUAGE "Russian"

LangString LicenceNotice ${LANG_ENGLISH} "Zelvora is free software under the MIT licence: nothing needs accepting. The text is installed beside the programs as LICENSE.txt."
LangString LicenceNotice ${LANG_UKRAINIAN} "Zelvora — вільна програма за ліцензією MIT: нічого не треба приймати. Текст ліцензії встановлюється поруч із програмами як LICENSE.txt."
LangString LicenceNotice ${LANG_RUSSIAN} "Zelvora — свободная программа по лицензии MIT: ничего не нужно принимать. Текст лицензии устанавливается рядом с программами как LICENSE.txt."
LangString RunZelvora ${LANG_ENGLISH} "Start Zelvora"
LangString RunZelvora ${LANG_UKRAINIAN} "Запустити Zelvora"
LangString RunZelvora ${LANG_RUSSIAN} "Запустить Zelvora"
LangString ProgramsSection ${LANG_ENGLISH} "Zelvora and zelvora-cli"
LangString ProgramsSection ${LANG_UKRAINIAN} "Zelvora і zelvora-cli"
LangString ProgramsSection ${LANG_RUSSIAN} "Zelvora и zelvora-cli"
LangString PathSection ${LANG_ENGLISH} "zelvora-cli on my PATH"
LangString PathSection ${LANG_UKRAINIAN} "zelvora-cli у моєму PATH"
LangString PathSection ${LANG_RUSSIAN} "zelvora-cli в моём PATH"
LangString ShortcutDescription ${LANG_ENGLISH} "Date of birth and sex from a Ukrainian taxpayer number"
LangString ShortcutDescription ${LANG_UKRAINIAN} "Дата народження і стать за ідентифікаційним кодом"
LangString ShortcutDescription ${LANG_RUSSIAN} "Дата рождения и пол по идентификационному коду"
LangString NeedsAdministrator ${LANG_ENGLISH} "Zelvora for all users needs administrator rights."
LangString NeedsAdministrator ${LANG_UKRAINIAN} "Для встановлення Zelvora для всіх користувачів потрібні права адміністратора."
LangString NeedsAdministrator ${LANG_RUSSIAN} "Для установки Zelvora для всех пользователей нужны права администратора."
LangString PathTooLong ${LANG_ENGLISH} "The PATH is too long to change safely; it was left as it is."
LangString PathTooLong ${LANG_UKRAINIAN} "PATH задовгий, щоб безпечно його змінити; його залишено як є."
LangString PathTooLong ${LANG_RUSSIAN} "PATH слишком длинный, чтобы безопасно его изменить; он оставлен как есть."

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Zelvora"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Zelvora ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "(c) ${PUBLISHER}"

Var AllUsers

; Ends the run unless the user has administrator rights.
!macro RequireAdministrator
  UserInfo::GetAccountType
  Pop $1
  ${If} $1 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "$(NeedsAdministrator)" /SD IDOK
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
!macroend

; Whether the user's environment key holds a Path value at all: ReadRegStr
; fails alike for a missing value and for one longer than its buffer, and a
; value it could not read must not be overwritten. Pushes 1 or 0.
!macro HasPathValue UN
Function ${UN}HasPathValue
  Push $0
  Push $1
  StrCpy $0 0
  StrCpy $1 0
  ${Do}
    ClearErrors
    EnumRegValue $1 HKCU "${ENVIRONMENT_KEY}" $0
    ${If} ${Errors}
    ${OrIf} $1 == ""
      StrCpy $1 0
      ${Break}
    ${EndIf}
    ${If} $1 == "Path"
      StrCpy $1 1
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
  ${Loop}
  Exch $1
  Exch
  Pop $0
FunctionEnd
!macroend
!insertmacro HasPathValue ""
!insertmacro HasPathValue "un."

; Reads the user's Path into $R0; $R1 is 1 if it may be rewritten: it was
; read whole (or there is none) and has room for one more folder.
!macro ReadUserPath UN
  ClearErrors
  ReadRegStr $R0 HKCU "${ENVIRONMENT_KEY}" "Path"
  StrCpy $R1 1
  ${If} ${Errors}
    StrCpy $R0 ""
    Call ${UN}HasPathValue
    Pop $R2
    ${If} $R2 == 1
      StrCpy $R1 0
    ${EndIf}
  ${EndIf}
  StrLen $R2 "$R0;$INSTDIR;"
  ${If} $R2 >= ${NSIS_MAX_STRLEN}
    StrCpy $R1 0
  ${EndIf}
!macroend

!macro AnnounceEnvironmentChange
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
!macroend

; $R3: 1 if ";$INSTDIR;" is in ";$R0;" (without regard to case, as Windows
; compares paths); $R4: what is before it, $R5: what is after it, both
; without the separator.
!macro FindInstallFolder UN
Function ${UN}FindInstallFolder
  StrCpy $R6 ";$R0;"
  StrCpy $R7 ";$INSTDIR;"
  StrLen $R8 $R7
  StrLen $R9 $R6
  StrCpy $R3 0
  StrCpy $0 0
  ${DoWhile} $0 < $R9
    StrCpy $1 $R6 $R8 $0
    ${If} $1 == $R7
      StrCpy $R3 1
      StrCpy $R4 $R6 $0
      StrCpy $R4 $R4 "" 1
      IntOp $1 $0 + $R8
      StrCpy $R5 $R6 "" $1
      StrCpy $R5 $R5 -1
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro FindInstallFolder ""
!insertmacro FindInstallFolder "un."

Section "$(ProgramsSection)" ProgramsSection
  SectionIn RO
  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Zelvora.lnk" "$INSTDIR\zelvora.exe" "" \
    "$INSTDIR\zelvora.exe" 0 SW_SHOWNORMAL "" "$(ShortcutDescription)"
  ; SHCTX is HKLM for all users, HKCU otherwise.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zelvora"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelvora.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; Every file now in the folder, the uninstaller among them.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(PathSection)" UserPathSection
  !insertmacro ReadUserPath ""
  ${If} $R1 != 1
    DetailPrint "$(PathTooLong)"
    Return
  ${EndIf}
  Call FindInstallFolder
  ${If} $R3 == 1
    Return
  ${EndIf}
  ${If} $R0 == ""
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$INSTDIR"
  ${Else}
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$R0;$INSTDIR"
  ${EndIf}
  !insertmacro AnnounceEnvironmentChange
SectionEnd

; After the sections, whose flags it sets.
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
    ; The PATH entry is the installing user's own: not the default when the
    ; programs are for everyone.
    SectionSetFlags ${UserPathSection} 0
  ${EndIf}
FunctionEnd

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
  !insertmacro RemoveFiles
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
  ; The folder leaves the user's PATH, wherever in it it stands; the rest
  ; of the PATH stays as it was.
  !insertmacro ReadUserPath "un."
  ${If} $R1 == 1
    Call un.FindInstallFolder
    ${If} $R3 == 1
      ${If} $R4 == ""
        StrCpy $R0 $R5
      ${ElseIf} $R5 == ""
        StrCpy $R0 $R4
      ${Else}
        StrCpy $R0 "$R4;$R5"
      ${EndIf}
      ${If} $R0 == ""
        DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
      ${Else}
        WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" $R0
      ${EndIf}
      !insertmacro AnnounceEnvironmentChange
    ${EndIf}
  ${EndIf}
SectionEnd
