; The installer of the Windows edition, made by makensis (Debian's nsis) from the
; folder that the windows-packages target stages:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DICON=<icon> -DCLEANUP=<helper.exe>
;            -DDATA_SIZE=<bytes> -DDATA_HASH=<fnv1a> -DKEYBOARD_MODE=<defines.nsh>
;            -DROUND_MODE=<defines.nsh> -DPROJECTOR_OPTION=<option> -DOUTFILE=<setup.exe>
;            installer.nsi
; KEYBOARD_MODE defines KEYBOARD_ENTRY, KEYBOARD_HINT and KEYBOARD_OPTION: the
; keyboard mode's Start-menu entry as the program names it; ROUND_MODE likewise
; ROUND_ENTRY, ROUND_HINT and ROUND_OPTION for the class round's.
; It installs the program, its data file, the checker (on a console and in a
; window) and the notes for teachers into Program Files, adds a Start-menu folder
; and an uninstaller. The data file is the teacher's: installing again keeps the
; one there, and uninstalling removes it only while it is still the one shipped
; (the helper compares it with DATA_SIZE and DATA_HASH), so an edited file stays.
Unicode true
; A 64-bit installer, like the program it installs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include x64.nsh

!include "${KEYBOARD_MODE}"
!include "${ROUND_MODE}"
!define NAME "Periodická tabulka"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\PeriodickaTabulka"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Periodicka tabulka"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\periodicka-tabulka.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; For every user of the computer: a school's pupils each have their own account.
Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Program"
    SetOutPath "$INSTDIR"
    File "${STAGE}\periodicka-tabulka.exe"
    File "${STAGE}\periodicka-tabulka-kontrola.exe"
    File "${STAGE}\periodicka-tabulka-kontrola-okno.exe"
    File "${STAGE}\ČTI-MĚ.txt"
    ; A data file that a teacher has edited stays as it is.
    IfFileExists "$INSTDIR\periodicka-tabulka.INI" +2
    File "${STAGE}\periodicka-tabulka.INI"

    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\periodicka-tabulka.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}\${KEYBOARD_ENTRY}.lnk" "$INSTDIR\periodicka-tabulka.exe" \
        "${KEYBOARD_OPTION}" "" "" SW_SHOWNORMAL "" "${KEYBOARD_HINT}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${ROUND_ENTRY}.lnk" "$INSTDIR\periodicka-tabulka.exe" \
        "${ROUND_OPTION}" "" "" SW_SHOWNORMAL "" "${ROUND_HINT}"
    CreateShortcut "$SMPROGRAMS\${NAME}\Na projektor (zvětšit na obrazovku).lnk" \
        "$INSTDIR\periodicka-tabulka.exe" "${PROJECTOR_OPTION}" "" "" SW_SHOWNORMAL "" \
        "Okno zvětšené, jak jen obrazovka dovolí, pro projektor ve třídě"
    CreateShortcut "$SMPROGRAMS\${NAME}\Datový soubor prvků.lnk" "$WINDIR\notepad.exe" '"$INSTDIR\periodicka-tabulka.INI"'
    CreateShortcut "$SMPROGRAMS\${NAME}\Zkontrolovat datový soubor.lnk" "$INSTDIR\periodicka-tabulka-kontrola-okno.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}\Čti mě.lnk" "$INSTDIR\ČTI-MĚ.txt"
    CreateShortcut "$SMPROGRAMS\${NAME}\Odinstalovat.lnk" "$INSTDIR\odinstalovat.exe"

    WriteUninstaller "$INSTDIR\odinstalovat.exe"
    WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "Publisher" "Tým Periodické tabulky"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\periodicka-tabulka.exe"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\odinstalovat.exe"'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$INSTDIR\periodicka-tabulka.exe"
    Delete "$INSTDIR\periodicka-tabulka-kontrola.exe"
    Delete "$INSTDIR\periodicka-tabulka-kontrola-okno.exe"
    ; The data file goes only while it is the shipped one; an edited file, and so
    ; the folder around it, stays.
    InitPluginsDir
    File "/oname=$PLUGINSDIR\uklid-datoveho-souboru.exe" "${CLEANUP}"
    ExecWait '"$PLUGINSDIR\uklid-datoveho-souboru.exe" "$INSTDIR\periodicka-tabulka.INI" ${DATA_SIZE} ${DATA_HASH}'
    Delete "$INSTDIR\ČTI-MĚ.txt"
    Delete "$INSTDIR\odinstalovat.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NAME}\*.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    DeleteRegKey HKLM "${KEY}"
SectionEnd
