; The Windows installer, QuelvoSetup.exe (built by tools/build-windows):
;   makensis -DVERSION=1.0.0.1 -DSTAGE=<the program's folder> -DOUTFILE=QuelvoSetup.exe Quelvo.nsi
;
; Installs for the current user, into a folder the user may write (the program
; keeps "LoginInfo.ini" beside itself and its update downloads the next installer
; there): the program with its DLLs, the Qt plugins it loads and Qt's Korean
; translations, a start-menu entry and an uninstaller. A "Quelvo.ini" handed out by
; the association is taken from beside the installer, unless the program's folder
; already has one (an update never replaces the center's settings). /S installs
; silently.
Unicode true
!include "MUI2.nsh"
!include "FileFunc.nsh"

!ifndef VERSION
  !error "VERSION (four-part) is required"
!endif
!ifndef STAGE
  !error "STAGE (the program's folder) is required"
!endif
!ifndef OUTFILE
  !define OUTFILE "QuelvoSetup.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelvo"

Name "Quelvo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quelvo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
SetCompressor /SOLID lzma
BrandingText "Quelvo ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1042 "ProductName" "Quelvo"
VIAddVersionKey /LANG=1042 "FileDescription" "Quelvo 설치"
VIAddVersionKey /LANG=1042 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "LegalCopyright" "Quelvo"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Quelvo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Quelvo 실행"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Korean"

; The program that started this installer as its update ends itself right after:
; wait (10 seconds at most) until its file can be replaced.
Function WaitForProgramEnd
  StrCpy $1 0
  IfFileExists "$INSTDIR\Quelvo.exe" 0 done
  retry:
    ClearErrors
    FileOpen $0 "$INSTDIR\Quelvo.exe" a
    IfErrors 0 opened
    IntOp $1 $1 + 1
    IntCmp $1 20 busy
    Sleep 500
    Goto retry
  opened:
    FileClose $0
    Goto done
  busy:
    IfSilent +2
    MessageBox MB_OK|MB_ICONSTOP "Quelvo가 실행 중입니다. Quelvo를 모두 닫은 뒤 다시 설치하십시오."
    SetErrorLevel 2
    Quit
  done:
FunctionEnd

Section "Quelvo"
  Call WaitForProgramEnd
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${STAGE}\Quelvo.exe"
  File "${STAGE}\*.dll"
  SetOutPath "$INSTDIR\platforms"
  File "${STAGE}\platforms\qwindows.dll"
  SetOutPath "$INSTDIR\styles"
  File "${STAGE}\styles\*.dll"
  SetOutPath "$INSTDIR\imageformats"
  File "${STAGE}\imageformats\*.dll"
  SetOutPath "$INSTDIR\translations"
  File "${STAGE}\translations\*.qm"
  SetOutPath "$INSTDIR"

  ; The association's settings file handed out with the installer, never over the
  ; center's own.
  IfFileExists "$INSTDIR\Quelvo.ini" +3 0
  IfFileExists "$EXEDIR\Quelvo.ini" 0 +2
  CopyFiles /SILENT "$EXEDIR\Quelvo.ini" "$INSTDIR\Quelvo.ini"

  CreateShortCut "$SMPROGRAMS\Quelvo.lnk" "$INSTDIR\Quelvo.exe" "" "$INSTDIR\Quelvo.exe" 0
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quelvo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quelvo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quelvo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Quelvo.lnk"
  Delete "$INSTDIR\Quelvo.exe"
  Delete "$INSTDIR\*.dll"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\imageformats"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\online_update.exe"
  Delete "$INSTDIR\Uninstall.exe"
  ; The center's settings and remembered sign-in stay unless nothing else is left
  ; to keep them for: the folder goes only when empty.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
