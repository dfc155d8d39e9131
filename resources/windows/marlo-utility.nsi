; The Windows installer of Marlo_Utility: the designer, the marlo tool, the translation catalogues
; and the user guide, installed for all users of the machine (pictures decode inside the programs
; on Windows, so no decoder program comes along).
;
; scripts/windows/make-installer stages the files and runs
;   makensis -DVERSION=0.1.0 -DSTAGE=<staged tree> -DWORK=<folder> -DOUTFILE=<setup.exe> marlo-utility.nsi
; where the staged tree holds bin\ and share\ as the programs expect them relative to
; themselves and share\marlo-utility\marlo-utility.ico, and WORK holds the generated
; uninstall-files.nsh, which names every staged file so the uninstaller removes exactly what was
; installed, and installer-texts.nsh, the texts in each language.
;
; Per machine: the programs go to Program Files, and .ckf, the Start menu entry and the entry in
; Add/Remove Programs are registered for all users (HKLM), which needs an administrator. Silent:
; setup.exe /S [/D=C:\Folder] and uninstall.exe /S.

Unicode true
; The programs are 64-bit only; a 64-bit installer sees the 64-bit registry and Program Files.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!macro RequireDefine name
  !ifndef ${name}
    !error "${name} is not defined (scripts/windows/make-installer defines it)"
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine STAGE
!insertmacro RequireDefine WORK
!insertmacro RequireDefine OUTFILE

!define APP_NAME "Marlo_Utility"
!define PUBLISHER "The Marlo_Utility developers"
!define PROG_ID "Marlo_Utility.Layout"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"
!define ICON_FILE "share\marlo-utility\marlo-utility.ico"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP_NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${STAGE}/share/marlo-utility/marlo-utility.ico"
!define MUI_UNICON "${STAGE}/share/marlo-utility/marlo-utility.ico"
!define MUI_ABORTWARNING
; The finish page starts the designer through Explorer, so it runs as the user, not with the
; installer's administrator rights (an elevated window takes no files dropped from Explorer).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartDesigner

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer's pages speak the user's language where the program has a catalogue for it.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "Japanese"

; The file type's name and the Start menu entry's tooltip, from the catalogues.
!include "${WORK}/installer-texts.nsh"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP_NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "MIT licence"

Function StartDesigner
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\bin\Marlo_Utility.exe"'
FunctionEnd

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Install"
  ; An earlier installation is uninstalled first (its own uninstaller, run in place), so the files
  ; it had and this version has not do not stay behind, and its uninstaller does not remain.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; .ckf opens in the designer and shows the program's icon.
  WriteRegStr HKLM "Software\Classes\.ckf" "" "${PROG_ID}"
  WriteRegStr HKLM "Software\Classes\.ckf\OpenWithProgids" "${PROG_ID}" ""
  WriteRegStr HKLM "Software\Classes\${PROG_ID}" "" "$(FileTypeName)"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\DefaultIcon" "" "$INSTDIR\${ICON_FILE},0"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\shell\open\command" "" \
      '"$INSTDIR\bin\Marlo_Utility.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\Marlo_Utility.exe\SupportedTypes" ".ckf" ""
  ; SHCNE_ASSOCCHANGED: Explorer shows the new icon without a restart.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; The entry's working folder.
  SetOutPath "$INSTDIR\bin"
  CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\bin\Marlo_Utility.exe" "" \
      "$INSTDIR\${ICON_FILE}" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${ICON_FILE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"

  ; .ckf keeps what other programs registered for it; only this program's entries go.
  DeleteRegKey HKLM "Software\Classes\${PROG_ID}"
  DeleteRegKey HKLM "Software\Classes\Applications\Marlo_Utility.exe"
  DeleteRegValue HKLM "Software\Classes\.ckf\OpenWithProgids" "${PROG_ID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.ckf\OpenWithProgids"
  ReadRegStr $0 HKLM "Software\Classes\.ckf" ""
  ${If} $0 == "${PROG_ID}"
    DeleteRegValue HKLM "Software\Classes\.ckf" ""
  ${EndIf}
  DeleteRegKey /ifempty HKLM "Software\Classes\.ckf"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; Only the installed files: a folder the user chose may hold other things.
  !include "${WORK}/uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
